/*
 * Switches the player between the archive's own recitation and installed ones. It checks an
 * installed recitation's segment table in full before any shared state changes. The path runs
 * UseRecitation, then UseInstalledRecitation, then UseInstalledFolder, then LoadInstalledSegments,
 * which calls ReadSegmentFile and CheckSegmentLine. Every rejection is an Exception raised through
 * Refuse. SegmentLines, ArchiveRecitedVerses, RecitationName and RecitationFolder are assigned
 * only once loading has passed. UseRecitationOrBuiltIn and UseRememberedRecitation turn a failure
 * into the archive plus a message to show, and ChooseNextRecitation walks the stops and remembers
 * the first that works.
 */
#include "screens/RecitationChoice.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/audio/AudioPath.h"
#include "platform/base/CodePage.h"
#include "platform/base/ErrorMessage.h"
#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "platform/base/SmallFile.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

namespace {

// Every rejection passes through here, so each message opens with the name the user chose the
// recitation by, then the problem.
[[noreturn]] void Refuse(const std::string& name, const std::string& problem) {
  throw Exception("The recitation \"" + ShownText(name) + "\" cannot be used: " + ShownLine(problem));
}

TStringList ReadSegmentFile(const std::string& name, const std::string& path) {
  std::string text;
  try {
    // The read is capped at kRecitationSegmentLimit, and any Exception from it is thrown again
    // with the path in front.
    text = ReadSmallFile(path, kRecitationSegmentLimit);
  } catch (const Exception& problem) {
    Refuse(name, path + ": " + problem.what());
  }
  // The bytes are checked with IsPlainText before they are split into lines.
  if (!IsPlainText(text)) Refuse(name, path + " is not a text table: it holds control characters or binary data");
  TStringList lines;
  lines.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return lines;
}

// The fields the player reads of every line: the audio name, kept inside the
// recitation's folder, and the verse's start and end; the segments after them
// must be numbers too.
void CheckSegmentLine(const std::string& name, const std::string& folder, const std::string& where,
                      const std::string& line) {
  TStringList fields;
  // Fewer than three fields is refused; "a.mp3;100" gives two. The caller builds `where` ending in
  // ": ", so the message follows it directly.
  if (SplitString(line, ";", fields) < 3) Refuse(name, where + "needs an audio file name, a start and an end");
  try {
    // The resolved path is thrown away: the call is made only for its throw, which is reported as
    // the name leading outside the folder.
    ResolveAudioPath(folder, fields[0]);
  } catch (const Exception&) {
    Refuse(name, where + "the audio file name \"" + fields[0] + "\" leads outside the recitation's folder");
  }
  // Every field after the audio name must parse, start and end included. The message counts fields
  // from 1, so fields[1] is "field 2".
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
  // One flag per verse, true where the archive's line was put in place of an empty one.
  std::vector<bool> archiveRecited;  // empty when the recitation lacks no verse
};

// An empty line is a verse the recitation lacks: the archive's own line takes its place.
TInstalledSegments LoadInstalledSegments(const std::string& name, const std::string& folder) {
  const std::string path = folder + kRecitationSegmentFile;
  const TStringList lines = ReadSegmentFile(name, path);
  // The count must match exactly, so that line index verse lines up with the archive's line of the
  // same verse when merging.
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
  // A table of only empty lines is refused. A table with no empty line is returned as it stands,
  // with no flags and without reading the archive.
  if (std::all_of(lacking.begin(), lacking.end(), [](bool lacks) { return lacks; }))
    Refuse(name, path + " has no verse with audio");
  if (std::none_of(lacking.begin(), lacking.end(), [](bool lacks) { return lacks; }))
    return {lines, {}};
  // Only a partial table reaches here. If verse 3 is empty, merged[3] is archive[3] and lacking[3]
  // is true.
  const TStringList archive = ArchiveSegmentLines();
  TStringList merged;
  for (int verse = 0; verse < lines.Count(); ++verse) merged.Add(lacking[verse] ? archive[verse] : lines[verse]);
  return {merged, lacking};
}

// The name is the one the user chose it by, for the message.
void UseInstalledFolder(const std::string& name, const TInstalledRecitation& recitation) {
  // A problem recorded for the folder refuses it before any file is read.
  if (!recitation.Problem.empty()) Refuse(name, recitation.Problem);
  // Everything is loaded and checked before the assignments below, so a throw leaves the previous
  // recitation in use.
  TInstalledSegments segments = LoadInstalledSegments(recitation.Name, recitation.Folder);
  segments.lines.SetName(kRecitationSegmentFile);
  SegmentLines = std::move(segments.lines);
  ArchiveRecitedVerses = std::move(segments.archiveRecited);
  // The stored name is the folder's own, while messages keep the name passed in.
  RecitationName = recitation.Name;
  RecitationFolder = recitation.Folder;
}

void UseInstalledRecitation(const std::string& name) {
  std::optional<TInstalledRecitation> recitation;
  try {
    // An Exception from the lookup becomes a refusal. An empty result means not installed.
    recitation = FindInstalledRecitation(GetUserDataFolder(), name);
  } catch (const Exception& ambiguous) {
    Refuse(name, ambiguous.what());
  }
  if (!recitation) {
    Refuse(name, "it is not installed in " + InstalledRecitationsFolder(GetUserDataFolder()) +
                     " (install it again with lumaqi-import --name)");
  }
  UseInstalledFolder(name, *recitation);
}

// The stops of the recitation key: the archive's own (no folder), then every
// installed folder. Two folders of one name (a backup copy) are two stops.
std::vector<TInstalledRecitation> RecitationStops() {
  // Stop 0 is a default TInstalledRecitation, whose empty Folder marks the archive's own.
  std::vector<TInstalledRecitation> stops{TInstalledRecitation{}};
  for (TInstalledRecitation& recitation : ListInstalledRecitations(GetUserDataFolder()))
    stops.push_back(std::move(recitation));
  return stops;
}

void UseStop(const TInstalledRecitation& stop) {
  // The archive goes through UseRecitation(""), which does not reload it when it is already in
  // use.
  if (stop.Folder.empty()) return UseRecitation("");
  UseInstalledFolder(stop.Name, stop);
}

std::string RememberedName() {
  return TUserSettings::Load().Value(kRecitationSetting).value_or("");
}

// The archive's own recitation in place of one that failed, and the message that says so.
std::string FallBackToArchiveRecitation(const std::exception& error) {
  // The archive is switched to before the message is built. The message is the error's text with
  // the interface line on a new line.
  UseArchiveRecitation();
  return MessageOf(error) + "\n" + LanguageText("Main", "Built-in Recitation Used");
}

}  // namespace

std::vector<std::string> OfferedRecitations() {
  // "" comes first and stands for the archive's own.
  std::vector<std::string> names{""};
  for (const TInstalledRecitation& recitation : ListInstalledRecitations(GetUserDataFolder()))
    names.push_back(recitation.Name);
  return names;
}

std::string RecitationDisplayName() {
  // Only the interface text goes through AnsiToUtf8; installed names are returned as stored.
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
    // No message means the named recitation is in use.
    return std::nullopt;
  } catch (const std::exception& error) {
    return FallBackToArchiveRecitation(error);
  }
}

std::optional<std::string> UseRememberedRecitation() {
  std::string name;
  try {
    // A settings read that throws is handled like a failed recitation. A missing setting gives "",
    // the archive.
    name = RememberedName();
  } catch (const std::exception& error) {
    return FallBackToArchiveRecitation(error);
  }
  return UseRecitationOrBuiltIn(name);
}

void RememberRecitation() {
  // The settings are loaded afresh and only this one key is set before saving.
  TUserSettings settings = TUserSettings::Load();
  settings.Set(kRecitationSetting, RecitationName);
  settings.Save();
}

void ChooseNextRecitation(const std::function<void(const std::string&)>& showMessage) {
  const std::vector<TInstalledRecitation> stops = RecitationStops();
  // The stop in use is matched by folder, not by name, so two folders of one name stay distinct;
  // the archive matches by its empty folder.
  const auto inUse = std::find_if(stops.begin(), stops.end(), [](const TInstalledRecitation& stop) {
    return RecitationName.empty() ? stop.Folder.empty() : stop.Folder == RecitationFolder;
  });
  // Starts after the stop in use, or at 0 when it is not among the stops. With 3 stops and index 2
  // in use, first is 3, so the tries go to 0, 1, 2: the current one is tried last.
  const std::size_t first = inUse == stops.end() ? 0 : std::size_t(inUse - stops.begin()) + 1;
  for (std::size_t step = 0; step < stops.size(); ++step) {
    try {
      UseStop(stops[(first + step) % stops.size()]);
    } catch (const std::exception& error) {
      // The failure is shown and the next stop is tried. When every stop fails, nothing is
      // remembered.
      showMessage(MessageOf(error));
      continue;
    }
    // The setting is written only after a stop has been used without error.
    RememberRecitation();
    return;
  }
}

}  // namespace lumaqi
