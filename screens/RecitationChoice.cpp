#include "screens/RecitationChoice.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/audio/AudioPath.h"
#include "platform/base/CodePage.h"
#include "platform/base/ErrorMessage.h"
#include "platform/base/Folders.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& problem) {
  throw Exception("The recitation \"" + name + "\" cannot be used: " + problem);
}

TStringList ReadSegmentFile(const std::string& name, const std::string& path) {
  if (const std::string problem = FileReadProblem(path); !problem.empty()) Refuse(name, path + ": " + problem);
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) Refuse(name, path + ": the file cannot be read");
  TStringList lines;
  lines.LoadFromBytes(bytes);
  return lines;
}

// The fields the player reads of every line: the audio name, kept inside the
// recitation's folder, and the verse's start and end; the segments after them
// must be numbers too.
void CheckSegmentLine(const std::string& name, const std::string& folder, const std::string& where,
                      const std::string& line) {
  TStringList fields;
  if (SplitString(line, ";", fields) < 3) Refuse(name, where + "needs an audio file name, a start and an end");
  try {
    ResolveAudioPath(folder, fields[0]);
  } catch (const Exception&) {
    Refuse(name, where + "the audio file name \"" + fields[0] + "\" leads outside the recitation's folder");
  }
  for (int i = 1; i < fields.Count(); ++i) {
    try {
      StrToInt(fields[i]);
    } catch (const EConvertError& error) {
      Refuse(name, where + "field " + std::to_string(i + 1) + ": " + error.what());
    }
  }
}

struct TInstalledSegments {
  TStringList lines;
  std::vector<bool> archiveRecited;  // empty when the recitation lacks no verse
};

// An empty line is a verse the recitation lacks: the archive's own line takes its place.
TInstalledSegments LoadInstalledSegments(const std::string& name, const std::string& folder) {
  const std::string path = folder + kRecitationSegmentFile;
  const TStringList lines = ReadSegmentFile(name, path);
  if (lines.Count() != CarriedVerseCount) {
    Refuse(name, path + " has " + std::to_string(lines.Count()) + " lines; it must have " +
                     std::to_string(CarriedVerseCount) + ", one per verse");
  }
  std::vector<bool> lacking(CarriedVerseCount, false);
  for (int verse = 0; verse < lines.Count(); ++verse) {
    lacking[verse] = lines[verse].empty();
    if (!lacking[verse])
      CheckSegmentLine(name, folder, path + " line " + std::to_string(verse + 1) + ": ", lines[verse]);
  }
  if (std::all_of(lacking.begin(), lacking.end(), [](bool lacks) { return lacks; }))
    Refuse(name, path + " has no verse with audio");
  if (std::none_of(lacking.begin(), lacking.end(), [](bool lacks) { return lacks; }))
    return {lines, {}};
  const TStringList archive = ArchiveSegmentLines();
  TStringList merged;
  for (int verse = 0; verse < lines.Count(); ++verse) merged.Add(lacking[verse] ? archive[verse] : lines[verse]);
  return {merged, lacking};
}

void UseInstalledRecitation(const std::string& name) {
  const auto recitation = FindInstalledRecitation(GetUserDataFolder(), name);
  if (!recitation) {
    Refuse(name, "it is not installed in " + InstalledRecitationsFolder(GetUserDataFolder()) +
                     " (install it again with lumaqi-import --name)");
  }
  if (!recitation->Problem.empty()) Refuse(name, recitation->Problem);
  TInstalledSegments segments = LoadInstalledSegments(recitation->Name, recitation->Folder);
  segments.lines.SetName(kRecitationSegmentFile);
  SegmentLines = std::move(segments.lines);
  ArchiveRecitedVerses = std::move(segments.archiveRecited);
  RecitationName = recitation->Name;
  RecitationFolder = recitation->Folder;
}

std::string RememberedName() {
  return TUserSettings::Load().Value(kRecitationSetting).value_or("");
}

// The archive's own recitation in place of one that failed, and the message that says so.
std::string FallBackToArchiveRecitation(const std::exception& error) {
  UseArchiveRecitation();
  return MessageOf(error) + "\n" + LanguageText("Main", "Built-in Recitation Used");
}

}  // namespace

std::vector<std::string> OfferedRecitations() {
  std::vector<std::string> names{""};
  for (const TInstalledRecitation& recitation : ListInstalledRecitations(GetUserDataFolder()))
    names.push_back(recitation.Name);
  return names;
}

std::string RecitationDisplayName() {
  return RecitationName.empty() ? AnsiToUtf8(LanguageText("Main", "Built-in Recitation")) : RecitationName;
}

void UseRecitation(const std::string& name) {
  if (name.empty()) {
    // The start loads the archive's recitation; it is not read a second time.
    if (!RecitationName.empty() || SegmentLines.Count() == 0) UseArchiveRecitation();
  } else {
    UseInstalledRecitation(name);
  }
}

std::optional<std::string> UseRecitationOrBuiltIn(const std::string& name) {
  try {
    UseRecitation(name);
    return std::nullopt;
  } catch (const std::exception& error) {
    return FallBackToArchiveRecitation(error);
  }
}

std::optional<std::string> UseRememberedRecitation() {
  std::string name;
  try {
    name = RememberedName();
  } catch (const std::exception& error) {
    return FallBackToArchiveRecitation(error);
  }
  return UseRecitationOrBuiltIn(name);
}

void RememberRecitation() {
  TUserSettings settings = TUserSettings::Load();
  settings.Set(kRecitationSetting, RecitationName);
  settings.Save();
}

void ChooseNextRecitation(const std::function<void(const std::string&)>& showMessage) {
  const std::vector<std::string> offered = OfferedRecitations();
  const auto inUse = std::find(offered.begin(), offered.end(), RecitationName);
  const std::size_t first = inUse == offered.end() ? 0 : std::size_t(inUse - offered.begin()) + 1;
  for (std::size_t step = 0; step < offered.size(); ++step) {
    try {
      UseRecitation(offered[(first + step) % offered.size()]);
    } catch (const std::exception& error) {
      showMessage(MessageOf(error));
      continue;
    }
    RememberRecitation();
    return;
  }
}

}  // namespace lumaqi
