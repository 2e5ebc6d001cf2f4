#include "import/RecitationImport.h"

#include <algorithm>
#include <ctime>

#include "archive/UxivWriter.h"
#include "core/SurahText.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "platform/base/StringList.h"
#include "import/StagedOutput.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

const char* const kSegmentEntry = "Segment.qtx";
const char* const kQuranEntry = "Quran.qtx";
// The longest file name Linux file systems take (NAME_MAX).
constexpr std::size_t kLongestFolderName = 255;

bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path inner = fs::weakly_canonical(path, error);
  const fs::path outer = fs::weakly_canonical(folder, error);
  if (error) return false;
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::string Group(std::int64_t first, std::int64_t last, std::int64_t start, std::int64_t end) {
  return ";" + std::to_string(first) + ";" + std::to_string(last) + ";" + std::to_string(start) + ";"
         + std::to_string(end);
}

std::string Ms(std::int64_t ms) { return std::to_string(ms) + " ms"; }

// Control characters would break the description's lines.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
  return text;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

TRecitationImport::TRecitationImport(TImportSettings settings) : settings_(std::move(settings)) {}

TImportResult TRecitationImport::Run() {
  TImportResult result;
  CheckPassword();
  CheckTarget();
  CheckInputsOutsideOutput();
  ReadWordCounts();
  TImportReport& report = result.report;
  // The program folder's recitation is the one every other falls back on, so it must be whole.
  audio_.Scan(settings_.audioFolder, report, Installing());
  for (const fs::path& timings : settings_.timings) timings_.Load(timings, report);
  const std::string segmentTable = SegmentTable(report);
  if (report.Failed()) return result;
  if (Installing())
    WriteInstalled(segmentTable, report);
  else
    WriteProgramFolder(segmentTable);
  result.written = true;
  result.writtenTo = Installing() ? OutputParent() / OutputFolderName() : settings_.outArchive;
  return result;
}

fs::path TRecitationImport::OutputParent() const {
  if (Installing()) return InstalledRecitationsFolder(settings_.userDataFolder);
  return settings_.outArchive.has_parent_path() ? settings_.outArchive.parent_path() : fs::path(".");
}

std::string TRecitationImport::OutputFolderName() const {
  return Installing() ? RecitationFolderName(settings_.recitationName) : ProgramRecitationFolder;
}

void TRecitationImport::CheckPassword() const {
  if (settings_.password.empty())
    throw Exception("no archive password: give --password, or set LUMAQI_ARCHIVE_PASSWORD or ArchivePassword "
                    "in Lumaqi.conf beside lumaqi-import");
}

// A name must give a folder of its own, and must not take over the folder of
// another recitation whose name only differs in what the folder name drops.
void TRecitationImport::CheckTarget() const {
  if (!Installing()) return;
  const std::string& name = settings_.recitationName;
  if (OutputFolderName().empty())
    throw Exception("the name \"" + name + "\" gives no folder name: use some ASCII letters or digits in it");
  if (OneLine(name) != name) throw Exception("the name of a recitation must be one line of text");
  if (OutputFolderName().size() > kLongestFolderName)
    throw Exception("the name \"" + ShownText(name) + "\" is too long: its folder name would have "
                    + std::to_string(OutputFolderName().size()) + " characters, and a folder name can have "
                    + std::to_string(kLongestFolderName));
  const fs::path target = OutputParent() / OutputFolderName();
  for (const TInstalledRecitation& installed : ListInstalledRecitations(settings_.userDataFolder)) {
    if (fs::path(installed.Folder).parent_path() != target) continue;
    const std::optional<TInstalledRecitation> same = FindInstalledRecitation(settings_.userDataFolder, name);
    if (!same || same->Folder != installed.Folder)
      throw Exception("the folder " + installed.Folder + " holds the recitation \"" + installed.Name
                      + "\"; choose another name, or remove that one first with --remove");
  }
}

// The import replaces its output folder as a whole, so nothing it reads may lie in there.
void TRecitationImport::CheckInputsOutsideOutput() const {
  const fs::path replaced = OutputParent() / OutputFolderName();
  std::vector<fs::path> inputs{settings_.audioFolder, settings_.archive};
  inputs.insert(inputs.end(), settings_.timings.begin(), settings_.timings.end());
  for (const fs::path& input : inputs)
    if (IsInside(input, replaced))
      throw Exception(input.string() + " lies in " + replaced.string()
                      + ", which the import replaces; import from another place");
}

void TRecitationImport::ReadWordCounts() {
  const std::string archive = settings_.archive.string();
  std::error_code error;
  if (!fs::exists(settings_.archive, error))
    throw Exception("cannot open " + archive + ", whose text numbers the words: the file is missing");
  if (!archive_.Open(archive, settings_.password))
    throw Exception("cannot open " + archive + ": not an archive, or not made with this password");
  if (archive_.IndexOfEntry(kQuranEntry) < 0)
    throw Exception(archive + " has no " + kQuranEntry + ", whose words the timings number");
  std::vector<std::uint8_t> bytes;
  archive_.ReadEntry(bytes, kQuranEntry);
  TWideStringList quran;
  quran.LoadFromBytes(bytes);
  if (quran.Count() < CarriedVerseCount)
    throw Exception(std::string(kQuranEntry) + " in " + archive + " has " + std::to_string(quran.Count())
                    + " lines, expected " + std::to_string(CarriedVerseCount));
  recitedWords_.assign(CarriedVerseCount, 0);
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    recitedWords_[verse] = RecitedWordCount(quran[verse], VerseInSurah(verse));
}

// Times from the start of a surah's file mean nothing for a verse's own file and
// the other way round: one line for the first timing of the wrong form.
bool TRecitationImport::CheckTimingsForm(TImportReport& report) const {
  for (int verse = 0; verse < CarriedVerseCount; ++verse) {
    const std::optional<TVerseTimings>& timings = timings_.Verse(verse);
    if (!timings || timings->perSurahFile == audio_.PerSurah()) continue;
    report.Error(timings->origin + ": " + (audio_.PerSurah() ? "timings per verse file ({\"surah\": ...})"
                                                             : "timings per surah file ({\"audio_file\": ...})")
                 + ", but the audio folder holds one file per " + (audio_.PerSurah() ? "surah" : "verse")
                 + "; give timings of the other form");
    return false;
  }
  return true;
}

// Only the timings tell where a verse lies in its surah's file.
bool TRecitationImport::CheckSurahTimings(TImportReport& report) const {
  if (timings_.Empty()) {
    report.Error("the audio folder holds one file per surah: give where each verse lies in it with --timings");
    return false;
  }
  const std::size_t errors = report.errors.size();
  for (int surah = 1; surah <= SurahCount; ++surah) {
    if (!IsCarriedSurah(surah) || !audio_.SurahFile(surah)) continue;
    const int first = SurahFirstVerse[surah - 1];
    const int count = SurahVerseCount[surah - 1];
    std::vector<int> missing;
    for (int verse = first; verse < first + count; ++verse)
      if (!timings_.Verse(verse)) missing.push_back(verse);
    const std::string where = "; where it lies in " + audio_.SurahFile(surah)->fileName + " is unknown";
    if (static_cast<int>(missing.size()) == count)
      report.Error("surah " + std::to_string(surah) + ": not in the timings" + where);
    else
      for (int verse : missing) report.Error(VerseLabel(verse) + ": not in the timings" + where);
  }
  return report.errors.size() == errors;
}

std::string TRecitationImport::SegmentTable(TImportReport& report) const {
  if (report.Failed() || !CheckTimingsForm(report)) return "";
  if (audio_.PerSurah() && !CheckSurahTimings(report)) return "";
  std::string table;
  for (int verse = 0; verse < CarriedVerseCount; ++verse) table += SegmentLine(verse, report) + "\r\n";
  return table;
}

// The verse's place in its file, then its segments: the timings when they fit,
// else one segment over the verse's words without the number mark, which is
// never recited. Line 0 (1:1) stays the opening formula either way. A verse of
// a missing surah has an empty line.
std::string TRecitationImport::SegmentLine(int verse, TImportReport& report) const {
  const TAudioFile* file = audio_.PerSurah() ? audio_.SurahFile(SurahOfVerse(verse)) : audio_.VerseFile(verse);
  if (!file) return "";
  std::int64_t from = 0;
  std::int64_t to = file->lengthMs;
  if (audio_.PerSurah() && !PlaceInSurahFile(verse, *file, from, to, report)) return "";
  const std::string prefix = Installing() ? InstalledAudioFolder : ProgramRecitationFolder;
  std::string line = prefix + "/" + file->fileName + ";" + std::to_string(from) + ";" + std::to_string(to);

  std::optional<TVerseTimings> timings = timings_.Verse(verse);
  const std::string moved = timings ? MendEarlyStart(verse, *timings, from) : "";
  const std::string fault = timings ? SegmentsFault(verse, *timings, from, to) : "no word timings";
  if (fault.empty()) {
    for (const TTimingSegment& s : timings->segments)
      line += Group(s.firstWord, s.endWord - 1, s.startMs, std::min<std::int64_t>(s.endMs, to));
    ++report.versesTimed;
    if (!moved.empty()) report.movedStarts.push_back({VerseLabel(verse), moved});
    return line;
  }
  report.oneSegmentVerses.push_back({VerseLabel(verse), fault});
  return line + Group(0, std::max(recitedWords_[verse] - 2, 0), from, to);
}

// A lead-in before the first verse stays unplayed: the verse starts where its
// timings say.
bool TRecitationImport::PlaceInSurahFile(int verse, const TAudioFile& file, std::int64_t& from, std::int64_t& to,
                                         TImportReport& report) const {
  const TVerseTimings& timings = *timings_.Verse(verse);
  const std::string label = VerseLabel(verse) + ": ";
  const std::string fileEnd = file.fileName + " (" + Ms(file.lengthMs) + ")";
  if (timings.fromMs < 0 || timings.toMs <= timings.fromMs) {
    report.Error(label + "timestamp_from " + std::to_string(timings.fromMs) + " is not before timestamp_to "
                 + std::to_string(timings.toMs) + " in " + timings.origin);
    return false;
  }
  if (const std::string overlap = OverlapWithVerseBefore(verse, file); !overlap.empty()) {
    report.Error(label + overlap);
    return false;
  }
  if (timings.fromMs >= file.lengthMs) {
    report.Error(label + "starts at " + Ms(timings.fromMs) + ", past the end of " + fileEnd);
    return false;
  }
  const std::int64_t over = timings.toMs - file.lengthMs;
  // A surah's last verse ends with its file, however far past it the published
  // end lies: the published ends of last verses often run past their files.
  if (over > kEndToleranceMs && VerseInSurah(verse) != SurahVerseCount[SurahOfVerse(verse) - 1]) {
    report.Error(label + "ends at " + Ms(timings.toMs) + ", " + Ms(over) + " past the end of " + fileEnd
                 + "; up to " + Ms(kEndToleranceMs) + " over is taken as the end");
    return false;
  }
  if (over > 0)
    report.clampedEnds.push_back(
        {VerseLabel(verse), "ends at " + Ms(timings.toMs) + ", " + Ms(over) + " past the end of " + fileEnd});
  from = timings.fromMs;
  to = std::min(timings.toMs, file.lengthMs);
  return true;
}

// Verses of one file follow each other: a verse starting inside the one before
// it would play its neighbour's words. The same few milliseconds are forgiven
// as at the end of a file. A verse before that ends past the file is refused
// for that already.
std::string TRecitationImport::OverlapWithVerseBefore(int verse, const TAudioFile& file) const {
  if (VerseInSurah(verse) == 1) return "";
  const std::optional<TVerseTimings>& before = timings_.Verse(verse - 1);
  const TVerseTimings& timings = *timings_.Verse(verse);
  if (!before || before->toMs - file.lengthMs > kEndToleranceMs) return "";
  if (timings.fromMs >= before->toMs - kEndToleranceMs) return "";
  return "starts at " + Ms(timings.fromMs) + ", before " + VerseLabel(verse - 1) + " ends at " + Ms(before->toMs)
         + "; verses of a surah must not overlap";
}

// Published first words start a little before their verse's timestamp_from now
// and then. Such a start is taken from the verse's start, so the verse keeps
// its word timing, unless it reaches back into the words of the verse before.
// Answers what was moved, or "".
std::string TRecitationImport::MendEarlyStart(int verse, TVerseTimings& timings, std::int64_t from) const {
  if (!timings.perSurahFile || !timings.unfit.empty() || timings.segments.empty()) return "";
  std::int32_t& start = timings.segments.front().startMs;
  const std::int64_t early = from - start;
  if (early <= 0 || early > kEarlyStartToleranceMs || start < PreviousVerseEnd(verse)) return "";
  const std::string moved = "first word starts at " + Ms(start) + ", " + Ms(early) + " before the verse";
  start = static_cast<std::int32_t>(from);
  return moved;
}

// Where the verse before in the same file ends: its last word's end when it
// has segments, else its own end; the start of the file for a first verse.
std::int64_t TRecitationImport::PreviousVerseEnd(int verse) const {
  if (VerseInSurah(verse) == 1) return 0;
  const std::optional<TVerseTimings>& before = timings_.Verse(verse - 1);
  if (!before) return 0;
  if (before->unfit.empty() && !before->segments.empty()) return before->segments.back().endMs;
  return before->toMs;
}

// Why the timings cannot time the verse's words, or "" when they can. A segment
// end a little past the verse's end is taken as its end.
std::string TRecitationImport::SegmentsFault(int verse, const TVerseTimings& timings, std::int64_t from,
                                             std::int64_t to) const {
  if (!timings.unfit.empty()) return timings.unfit;
  if (timings.segments.empty()) return "no segments in the timings";
  const int words = recitedWords_[verse] - 1;  // the timings never number the mark
  std::int32_t previousEndWord = 0;
  std::int64_t previousEndMs = from;
  for (std::size_t k = 0; k < timings.segments.size(); ++k) {
    const TTimingSegment& s = timings.segments[k];
    // Reckoned in 64 bits: the timings may hold any 32-bit word number.
    const std::string segment = "segment " + std::to_string(k + 1) + " (words "
                                + std::to_string(std::int64_t{s.firstWord} + 1) + ".." + std::to_string(s.endWord)
                                + ", " + std::to_string(s.startMs) + ".." + Ms(s.endMs) + ") ";
    if (s.firstWord < 0 || s.endWord <= s.firstWord) return segment + "holds no words";
    if (s.endWord > words) return segment + "numbers words past the verse's " + std::to_string(words);
    if (s.endMs < s.startMs) return segment + "ends before it starts";
    if (s.startMs < from || s.startMs > to || s.endMs > std::max(to, timings.toMs) + kEndToleranceMs)
      return segment + "lies outside the verse's " + std::to_string(from) + ".." + Ms(to);
    if (s.firstWord < previousEndWord || s.startMs < previousEndMs)
      return segment + "overlaps or precedes the segment before it";
    previousEndWord = s.endWord;
    previousEndMs = s.endMs;
  }
  return "";
}

std::string TRecitationImport::Description(const TImportReport& report) const {
  std::error_code error;
  const std::string source =
      settings_.source.empty() ? fs::absolute(settings_.audioFolder, error).string() : settings_.source;
  std::string missing;
  for (int surah : report.missingSurahs) missing += (missing.empty() ? "" : ",") + std::to_string(surah);
  return "name=" + settings_.recitationName + "\nsource=" + OneLine(source) + "\ndate=" + UtcNow()
         + "\nverses=" + std::to_string(report.VersesPresent()) + "\nfiles=" + std::to_string(report.filesUsed) + "\n"
         + (missing.empty() ? "" : "missing=" + missing + "\n");
}

void TRecitationImport::WriteProgramFolder(const std::string& segmentTable) {
  const std::vector<std::uint8_t> table(segmentTable.begin(), segmentTable.end());
  TUxivWriter writer(settings_.password);
  writer.SetTitle(archive_.Header().Title);
  writer.SetEncrypted(archive_.Header().Encrypted == 1);
  const int segmentIndex = archive_.IndexOfEntry(kSegmentEntry);
  std::vector<std::uint8_t> data;
  for (int i = 0; i < static_cast<int>(archive_.Directory().size()); ++i) {
    if (i == segmentIndex) {
      writer.AddEntry(archive_.Directory()[i].EntryName, table);
      continue;
    }
    archive_.ReadEntryAt(data, i);
    writer.AddEntry(archive_.Directory()[i].EntryName, data);
  }
  if (segmentIndex < 0) writer.AddEntry(kSegmentEntry, table);

  TStagedOutput output(OutputParent(), OutputFolderName());
  for (const TAudioFile* file : audio_.Files()) output.AddAudio(file->source, file->fileName);
  output.AddArchive(writer, settings_.outArchive);
  output.Commit();
}

void TRecitationImport::WriteInstalled(const std::string& segmentTable, const TImportReport& report) {
  const fs::path parent = OutputParent();
  if (!ForceDirectories(parent.string())) throw Exception("cannot create the folder " + parent.string());
  TStagedOutput output(parent, OutputFolderName());
  for (const TAudioFile* file : audio_.Files())
    output.AddAudio(file->source, std::string(InstalledAudioFolder) + "/" + file->fileName);
  output.AddFile(kRecitationSegmentFile, segmentTable);
  output.AddFile(kRecitationDescriptionFile, Description(report));
  output.Commit();
}

}  // namespace lumaqi
