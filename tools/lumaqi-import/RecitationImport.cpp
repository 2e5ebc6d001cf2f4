/*
 * Runs the maintainers' import. Run checks the password and that no input lies inside the folder
 * that will be replaced. It then reads each verse's word count from the archive's Quran.qtx, scans
 * the audio, loads the optional timings and builds the segment table, collecting problems along
 * the way. It writes only if none of them is fatal. archive_ is opened in ReadWordCounts and read
 * again in Write, and recitedWords_ must be filled before SegmentTable uses it, so the steps have
 * to run in this order.
 */
#include "tools/lumaqi-import/RecitationImport.h"

#include <algorithm>

#include "archive/UxivWriter.h"
#include "core/SurahText.h"
#include "core/VerseIndex.h"
#include "platform/base/StringList.h"
#include "tools/lumaqi-import/StagedOutput.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

const char* const kSegmentEntry = "Segment.qtx";
const char* const kQuranEntry = "Quran.qtx";

bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path inner = fs::weakly_canonical(path, error);
  const fs::path outer = fs::weakly_canonical(folder, error);
  if (error) return false;
  // Compares path elements, not characters: folder /p/recitation contains
  // /p/recitation/078001.mp3, but not /p/recitation2, whose element differs. Both paths are
  // canonicalised first, so symlinks and ".." are resolved where they exist.
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::string Group(std::int32_t first, std::int32_t last, std::int64_t start, std::int64_t end) {
  // Builds one segment group, for example Group(0, 3, 0, 5120) gives ";0;3;0;5120".
  return ";" + std::to_string(first) + ";" + std::to_string(last) + ";" + std::to_string(start) + ";"
         + std::to_string(end);
}

}  // namespace

TRecitationImport::TRecitationImport(TImportSettings settings) : settings_(std::move(settings)) {}

TImportResult TRecitationImport::Run() {
  TImportResult result;
  CheckPassword();
  CheckInputsOutsideOutput();
  ReadWordCounts();
  audio_.Scan(settings_.audioFolder, result.problems);
  if (settings_.timings) timings_.Load(*settings_.timings, result.problems);
  // The table is built before the fatal check, so timing warnings are reported even when nothing
  // is written.
  const std::vector<std::uint8_t> segmentTable = SegmentTable(result);
  result.audioFiles = audio_.FileCount();
  if (std::any_of(result.problems.begin(), result.problems.end(), [](const auto& problem) { return problem.fatal; }))
    return result;
  Write(segmentTable);
  result.written = true;
  return result;
}

void TRecitationImport::CheckPassword() const {
  if (settings_.password.empty())
    throw Exception("no archive password: give --password, or set LUMAQI_ARCHIVE_PASSWORD or ArchivePassword "
                    "in Lumaqi.conf beside lumaqi-import");
}

// The import replaces the recitation folder as a whole, so nothing it reads may lie in there.
void TRecitationImport::CheckInputsOutsideOutput() const {
  // An output name without a folder, such as "Out.uxiv", places the replaced folder in the current
  // directory.
  const fs::path outFolder = settings_.outArchive.has_parent_path() ? settings_.outArchive.parent_path() : ".";
  const fs::path replaced = outFolder / RecitationFolderName;
  std::vector<fs::path> inputs{settings_.audioFolder, settings_.archive};
  if (settings_.timings) inputs.push_back(*settings_.timings);
  for (const fs::path& input : inputs)
    if (IsInside(input, replaced))
      throw Exception(input.string() + " lies in " + replaced.string()
                      + ", which the import replaces; import from another place");
}

void TRecitationImport::ReadWordCounts() {
  const std::string archive = settings_.archive.string();
  if (!archive_.Open(archive, settings_.password))
    throw Exception("cannot open " + archive + ": not an archive, or not made with this password");
  if (archive_.IndexOfEntry(kQuranEntry) < 0)
    throw Exception(archive + " has no " + kQuranEntry + ", whose words the timings number");
  std::vector<std::uint8_t> bytes;
  archive_.ReadEntry(bytes, kQuranEntry);
  TWideStringList quran;
  quran.LoadFromBytes(bytes);
  // There must be one line per carried verse at least, because line k is read as the text of verse
  // index k.
  if (quran.Count() < CarriedVerseCount)
    throw Exception(std::string(kQuranEntry) + " in " + archive + " has " + std::to_string(quran.Count())
                    + " lines, expected " + std::to_string(CarriedVerseCount));
  recitedWords_.resize(CarriedVerseCount);
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    recitedWords_[verse] = RecitedWordCount(quran[verse], VerseInSurah(verse));
}

std::vector<std::uint8_t> TRecitationImport::SegmentTable(TImportResult& result) const {
  std::string table;
  // Every verse gets a line, even an empty one, so line k of Segment.qtx stays verse index k.
  for (int verse = 0; verse < CarriedVerseCount; ++verse) table += SegmentLine(verse, result) + "\r\n";
  return std::vector<std::uint8_t>(table.begin(), table.end());
}

// The whole file is the verse; its segments are the timings when they fit, else
// one segment over the verse's words without the number mark, which is never recited.
std::string TRecitationImport::SegmentLine(int verse, TImportResult& result) const {
  const std::optional<TVerseAudio>& audio = audio_.Verse(verse);
  if (!audio || audio->lengthMs <= 0) return "";  // already reported as fatal
  // The line begins with the file's path relative to the program folder and the whole file as the
  // verse, e.g. "recitation/078001.mp3;0;6400".
  std::string line = std::string(RecitationFolderName) + "/" + audio->fileName + ";0;" + std::to_string(audio->lengthMs);
  const std::optional<TVerseTimings>& timings = timings_.Verse(verse);
  if (timings && !timings->empty() && TimingsFit(verse, *timings, result.problems)) {
    for (const TTimingSegment& segment : *timings)
      line += Group(segment.firstWord, segment.endWord - 1, segment.startMs, segment.endMs);
    ++result.timedVerses;
    return line;
  }
  // Without usable timings, the verse gets one group over words 0..count-2. A count of 5 gives
  // Group(0, 3, 0, length), and max keeps a count below 2 at word 0.
  return line + Group(0, std::max(recitedWords_[verse] - 2, 0), 0, audio->lengthMs);
}

bool TRecitationImport::TimingsFit(int verse, const TVerseTimings& timings, TImportProblems& problems) const {
  const TVerseAudio& audio = *audio_.Verse(verse);
  // Segments are checked in order, and each reports only its first fault. Previous ends are
  // updated even after a faulty segment, so the next segment is compared with it: [0,2,0,900] then
  // [1,3,900,1800] reports an overlap for segment 2.
  const int words = recitedWords_[verse] - 1;  // the timings never number the mark
  bool fit = true;
  std::int32_t previousEndWord = 0;
  std::int32_t previousEndMs = 0;
  for (std::size_t k = 0; k < timings.size(); ++k) {
    const TTimingSegment& s = timings[k];
    std::string fault;
    if (s.firstWord < 0 || s.endWord <= s.firstWord)
      fault = "holds no words";
    else if (s.endWord > words)
      fault = "numbers words beyond the verse's " + std::to_string(words);
    else if (s.startMs < 0 || s.endMs < s.startMs)
      fault = "ends before it starts";
    else if (s.endMs > audio.lengthMs)
      fault = "ends past the end of " + audio.fileName + " (" + std::to_string(audio.lengthMs) + " ms)";
    else if (s.firstWord < previousEndWord || s.startMs < previousEndMs)
      fault = "overlaps or precedes the segment before it";
    previousEndWord = s.endWord;
    previousEndMs = s.endMs;
    if (fault.empty()) continue;
    // Every faulty segment is reported as a warning, not just the first; any one of them makes the
    // whole verse fall back to a single segment.
    fit = false;
    problems.push_back({false, VerseLabel(verse) + ": timing segment " + std::to_string(k + 1) + " ["
                                   + std::to_string(s.firstWord) + ", " + std::to_string(s.endWord) + ", "
                                   + std::to_string(s.startMs) + ", " + std::to_string(s.endMs) + "] " + fault
                                   + "; the verse is timed as one segment"});
  }
  return fit;
}

void TRecitationImport::Write(const std::vector<std::uint8_t>& segmentTable) {
  TUxivWriter writer(settings_.password);
  writer.SetTitle(archive_.Header().Title);
  writer.SetEncrypted(archive_.Header().Encrypted == 1);
  const int segmentIndex = archive_.IndexOfEntry(kSegmentEntry);
  std::vector<std::uint8_t> data;
  // Entries keep their order and names. Segment.qtx is replaced in place, or appended at the end
  // when the archive lacks it.
  for (int i = 0; i < static_cast<int>(archive_.Directory().size()); ++i) {
    if (i == segmentIndex) {
      writer.AddEntry(archive_.Directory()[i].EntryName, segmentTable);
      continue;
    }
    archive_.ReadEntryAt(data, i);
    writer.AddEntry(archive_.Directory()[i].EntryName, data);
  }
  if (segmentIndex < 0) writer.AddEntry(kSegmentEntry, segmentTable);

  TStagedOutput output(settings_.outArchive, RecitationFolderName);
  // Each verse's audio is dereferenced without a check. This relies on Run returning before Write
  // whenever a verse lacks a file, because Scan reports that as fatal.
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    output.AddAudio(audio_.Verse(verse)->source, audio_.Verse(verse)->fileName);
  output.SaveArchive(writer);
  // If any step throws, TStagedOutput's destructor removes what was staged, and the program folder
  // is left as it was.
  output.Commit();
}

}  // namespace lumaqi
