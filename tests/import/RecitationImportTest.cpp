// lumaqi-import on program folders made here: the small archive of the content
// checker's tests, one 500 ms WAV file per carried verse and word timings; the
// validator runs on every folder written.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "core/VerseIndex.h"
#include "platform/base/Settings.h"
#include "platform/base/StringList.h"
#include "tests/archive/ArchiveFixture.h"
#include "tests/data_check/ContentSet.h"
#include "tests/support/CommandRun.h"
#include "tools/lumaqi-check/ContentCheck.h"
#include "tools/lumaqi-import/RecitationImport.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

const std::string kPassword = "importpassword";
const std::string kTitle = "Lumaqi test content";
constexpr int kVerseMs = 500;
// 78:1 reads "ab cd <sign> ef gh": four numbered words, the pause sign unnumbered.
constexpr int kSignVerse = 7;

std::string VerseFile(int verse) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d%03d.wav", SurahOfVerse(verse), VerseInSurah(verse));
  return name;
}

void WriteTone(const fs::path& path, int ms) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  std::vector<short> samples(static_cast<std::size_t>(ms) * 8);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i % 16 < 8 ? 3000 : -3000);
  sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}

// UTF-16 LE with a byte-order mark: "ab cd ef" for every verse but the sign verse.
// With signs false, the same words without the pause sign, as the Unicode text has them.
Bytes QuranText(bool signs = true) {
  Bytes bytes{0xFF, 0xFE};
  const std::u16string signVerse = signs ? u"ab cd \uE21B ef gh\r\n" : u"ab cd ef gh\r\n";
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    for (char16_t c : verse == kSignVerse ? signVerse : std::u16string(u"ab cd ef\r\n")) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  return bytes;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Joined(const TImportProblems& problems) {
  std::string text;
  for (const TImportProblem& problem : problems) text += problem.Line() + "\n";
  return text;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string Timings(int surah, int ayah, const std::string& segments) {
  return "[{\"surah\": " + std::to_string(surah) + ", \"ayah\": " + std::to_string(ayah)
         + ", \"segments\": " + segments + "}]";
}

// A source archive, a folder of verse files and an empty program folder.
class Import : public testing::Test {
 public:
  void SetUp() override {
    for (const char* folder : {"source", "verses", "program"}) fs::create_directory(root.Path() / folder);
    content.entries["Quran.qtx"] = QuranText();
    content.entries["Uthmani.qtx"] = QuranText(false);
    WriteSource(true);
    for (int verse = 0; verse < CarriedVerseCount; ++verse) WriteTone(Verses() / VerseFile(verse), kVerseMs);
  }

  fs::path Source() const { return root.Path() / "source" / "Lumaqi.uxiv"; }
  fs::path Verses() const { return root.Path() / "verses"; }
  fs::path Program() const { return root.Path() / "program"; }
  fs::path TimingsFile() const { return root.Path() / "timings.json"; }

  // Segment.qtx sits among the other entries, so the order around it is tested too.
  void WriteSource(bool encrypted) {
    TUxivWriter writer(kPassword);
    writer.SetTitle(kTitle);
    writer.SetEncrypted(encrypted);
    auto entries = content.entries;
    entries["Segment.qtx"] = Text("old line\r\n");
    for (const auto& [name, data] : entries) writer.AddEntry(name, data);
    writer.SaveToFile(Source().string());
  }

  void WriteTimings(const std::string& json) { WriteFile(TimingsFile().string(), Text(json)); }

  TImportSettings Settings() const {
    TImportSettings settings{Verses(), Source(), Program() / "Lumaqi.uxiv", std::nullopt, kPassword};
    if (fs::exists(TimingsFile())) settings.timings = TimingsFile();
    return settings;
  }

  TImportResult Run() { return TRecitationImport(Settings()).Run(); }

  std::vector<std::string> OutputSegments() const {
    TUxiv archive;
    EXPECT_TRUE(archive.Open((Program() / "Lumaqi.uxiv").string(), kPassword));
    Bytes bytes;
    archive.ReadEntry(bytes, "Segment.qtx");
    TStringList list;
    list.LoadFromBytes(bytes);
    return {list.begin(), list.end()};
  }

  std::string CheckOutput() const { return Joined(TContentCheck(Program(), kPassword).Run()); }

  // An earlier import, which a failed one must leave as it was.
  void WriteEarlierImport() {
    WriteFile((Program() / "Lumaqi.uxiv").string(), Text("earlier archive"));
    fs::create_directory(Program() / "recitation");
    WriteFile((Program() / "recitation" / "old.wav").string(), Text("earlier audio"));
  }

  void ExpectEarlierImportUntouched() const {
    EXPECT_EQ(Names(Program()), (std::set<std::string>{"Lumaqi.uxiv", "recitation"}));
    EXPECT_EQ(ReadFile((Program() / "Lumaqi.uxiv").string()), Text("earlier archive"));
    EXPECT_EQ(Names(Program() / "recitation"), std::set<std::string>{"old.wav"});
  }

  TempFolder root;
  TContentSet content;
};

TEST_F(Import, WithoutTimingsEachVerseIsOneSegmentOverItsWordsBeforeTheMark) {
  WriteEarlierImport();
  const TImportResult result = Run();
  EXPECT_EQ(Joined(result.problems), "");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.audioFiles, CarriedVerseCount);
  EXPECT_EQ(result.timedVerses, 0);

  const auto segments = OutputSegments();
  ASSERT_EQ(segments.size(), std::size_t(CarriedVerseCount));
  EXPECT_EQ(segments[0], "recitation/001001.wav;0;500;0;2;0;500");  // the opening formula
  EXPECT_EQ(segments[kSignVerse], "recitation/078001.wav;0;500;0;3;0;500");
  EXPECT_EQ(segments[570], "recitation/114006.wav;0;500;0;2;0;500");
  // The recitation folder is replaced as a whole.
  EXPECT_EQ(Names(Program() / "recitation").size(), std::size_t(CarriedVerseCount));
  EXPECT_FALSE(fs::exists(Program() / "recitation" / "old.wav"));
  EXPECT_EQ(Names(Program()), (std::set<std::string>{"Lumaqi.uxiv", "recitation"}));
  EXPECT_EQ(CheckOutput(), "");
}

TEST_F(Import, TimedVersesTakeTheirSegmentsAndTheRestOneSegment) {
  WriteTimings(R"([
    {"surah": 1, "ayah": 1, "segments": [[0, 2, 0, 200], [2, 3, 250, 480]]},
    {"surah": 78, "ayah": 1, "segments": [[0, 1, 0, 100], [1, 4, 100, 500]]},
    {"surah": 114, "ayah": 6, "segments": []}
  ])");
  const TImportResult result = Run();
  EXPECT_EQ(Joined(result.problems), "");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.timedVerses, 2);

  const auto segments = OutputSegments();
  EXPECT_EQ(segments[0], "recitation/001001.wav;0;500;0;1;0;200;2;2;250;480");
  EXPECT_EQ(segments[kSignVerse], "recitation/078001.wav;0;500;0;0;0;100;1;3;100;500");
  EXPECT_EQ(segments[570], "recitation/114006.wav;0;500;0;2;0;500");
  EXPECT_EQ(CheckOutput(), "");
}

class ImportEntries : public Import, public testing::WithParamInterface<bool> {};

TEST_P(ImportEntries, OutputKeepsEveryOtherEntryByteForByte) {
  WriteSource(GetParam());
  ASSERT_TRUE(Run().written);
  TUxiv source;
  TUxiv output;
  ASSERT_TRUE(source.Open(Source().string(), kPassword));
  ASSERT_TRUE(output.Open((Program() / "Lumaqi.uxiv").string(), kPassword));
  EXPECT_EQ(output.Header().Title, kTitle);
  EXPECT_EQ(output.Header().Encrypted, source.Header().Encrypted);
  ASSERT_EQ(output.EntryNames(), source.EntryNames());
  for (int i = 0; i < int(source.EntryNames().size()); ++i) {
    if (source.EntryNames()[i] == "Segment.qtx") continue;
    Bytes before;
    Bytes after;
    source.ReadEntryAt(before, i);
    output.ReadEntryAt(after, i);
    EXPECT_EQ(after, before) << source.EntryNames()[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EncipheredAndPlain, ImportEntries, testing::Bool());

struct TWarningCase {
  const char* name;
  const char* extraFile;  // added to the verse folder, or ""
  std::string timings;    // or ""
  std::string warning;
};

void PrintTo(const TWarningCase& c, std::ostream* out) { *out << c.name; }

class ImportWarning : public Import, public testing::WithParamInterface<TWarningCase> {};

TEST_P(ImportWarning, IsReportedAndTheRestIsWritten) {
  const TWarningCase& c = GetParam();
  if (*c.extraFile) WriteTone(Verses() / c.extraFile, 100);
  if (!c.timings.empty()) WriteTimings(c.timings);
  const TImportResult result = Run();
  EXPECT_EQ(Joined(result.problems), c.warning + "\n");
  ASSERT_TRUE(result.written);
  if (*c.extraFile) EXPECT_FALSE(fs::exists(Program() / "recitation" / c.extraFile));
  // A verse whose timings do not fit plays as one segment.
  EXPECT_EQ(OutputSegments()[8], "recitation/078002.wav;0;500;0;2;0;500");
  EXPECT_EQ(CheckOutput(), "");
}

const std::string kOneSegment = "; the verse is timed as one segment";

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWarning,
    testing::Values(
        TWarningCase{"UnknownName", "notes.txt", "", "warning: notes.txt: not named SSSVVV.ext after a verse; not copied"},
        TWarningCase{"SurahNotCarried", "002255.wav", "",
                     "warning: 002255.wav: 2:255 is not a verse the player carries; not copied"},
        TWarningCase{"VerseBeyondTheSurah", "078041.mp3", "",
                     "warning: 078041.mp3: 78:41 is not a verse the player carries; not copied"},
        TWarningCase{"TimingPastTheEnd", "", Timings(78, 2, "[[0, 3, 0, 600]]"),
                     "warning: 78:2: timing segment 1 [0, 3, 0, 600] ends past the end of 078002.wav (500 ms)"
                         + kOneSegment},
        TWarningCase{"WordBeyondTheVerse", "", Timings(78, 2, "[[0, 2, 0, 200], [2, 4, 200, 400]]"),
                     "warning: 78:2: timing segment 2 [2, 4, 200, 400] numbers words beyond the verse's 3"
                         + kOneSegment},
        TWarningCase{"NoWords", "", Timings(78, 2, "[[2, 2, 0, 100]]"),
                     "warning: 78:2: timing segment 1 [2, 2, 0, 100] holds no words" + kOneSegment},
        TWarningCase{"EndBeforeStart", "", Timings(78, 2, "[[0, 3, 300, 200]]"),
                     "warning: 78:2: timing segment 1 [0, 3, 300, 200] ends before it starts" + kOneSegment},
        TWarningCase{"OverlappingWords", "", Timings(78, 2, "[[0, 2, 0, 200], [1, 3, 200, 400]]"),
                     "warning: 78:2: timing segment 2 [1, 3, 200, 400] overlaps or precedes the segment before it"
                         + kOneSegment},
        TWarningCase{"UnorderedTimes", "", Timings(78, 2, "[[0, 2, 0, 300], [2, 3, 200, 400]]"),
                     "warning: 78:2: timing segment 2 [2, 3, 200, 400] overlaps or precedes the segment before it"
                         + kOneSegment},
        TWarningCase{"VerseNotCarried", "", Timings(2, 1, "[[0, 1, 0, 100]]"),
                     "warning: timings for 2:1 (entry 1): not a verse the player carries; ignored"},
        TWarningCase{"VerseTimedTwice", "",
                     R"([{"surah": 78, "ayah": 2, "segments": [[0, 4, 0, 100]]},
                         {"surah": 78, "ayah": 2, "segments": [[0, 3, 0, 100]]}])",
                     "warning: timings for 78:2 (entry 2): the verse was timed by an earlier entry; ignored\n"
                     "warning: 78:2: timing segment 1 [0, 4, 0, 100] numbers words beyond the verse's 3"
                         + kOneSegment}),
    [](const auto& info) { return std::string(info.param.name); });

// Input broken one way; nothing may be written.
struct TBrokenCase {
  const char* name;
  std::function<void(Import&, TImportSettings&)> breakIt;
  std::string complaint;  // the start of the one fatal problem, or a part of the error's message
};

void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << c.name; }

class ImportFatal : public Import, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(ImportFatal, IsReportedAndNothingIsWritten) {
  WriteEarlierImport();
  TImportSettings settings = Settings();
  GetParam().breakIt(*this, settings);
  const TImportResult result = TRecitationImport(settings).Run();
  ASSERT_EQ(result.problems.size(), 1u) << Joined(result.problems);
  EXPECT_TRUE(result.problems[0].fatal);
  EXPECT_EQ(result.problems[0].Line().substr(0, GetParam().complaint.size()), GetParam().complaint);
  EXPECT_FALSE(result.written);
  ExpectEarlierImportUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFatal,
    testing::Values(
        TBrokenCase{"MissingVerse", [](Import& t, TImportSettings&) { fs::remove(t.Verses() / "114006.wav"); },
                   "error: 114:6: no audio file 114006.* in "},
        TBrokenCase{"FileDoesNotDecode",
                   [](Import& t, TImportSettings&) { WriteFile((t.Verses() / "078003.wav").string(), Pattern(3000, 7)); },
                   "error: 078003.wav: does not decode: "},
        TBrokenCase{"TwoFilesForAVerse",
                   [](Import& t, TImportSettings&) { fs::copy_file(t.Verses() / "078001.wav", t.Verses() / "078001.flac"); },
                   "error: 78:1: two audio files, 078001.flac and 078001.wav; keep one"}),
    [](const auto& info) { return std::string(info.param.name); });

class ImportRefused : public Import, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(ImportRefused, NamesTheFaultAndWritesNothing) {
  WriteEarlierImport();
  TImportSettings settings = Settings();
  GetParam().breakIt(*this, settings);
  try {
    TRecitationImport(settings).Run();
    ADD_FAILURE() << "the import went through";
  } catch (const Exception& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().complaint), std::string::npos) << error.what();
  }
  ExpectEarlierImportUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefused,
    testing::Values(
        TBrokenCase{"MalformedTimings",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings("[\n  {\"surah\": 78, \"ayah\": }\n]");
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: not valid JSON at line 2, column 26: "},
        TBrokenCase{"TimingsNotAList",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings(R"({"surah": 78, "ayah": 1, "segments": []})");
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: expected a list of verse timings"},
        TBrokenCase{"SegmentOfThreeNumbers",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings(Timings(78, 1, "[[0, 1, 0, 100], [1, 2, 100]]"));
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: entry 1: a segment must be [first_word, end_word, start_ms, end_ms]"},
        TBrokenCase{"FractionalNumber",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings(Timings(78, 1, "[[0, 1, 0, 100.5]]"));
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: entry 1: end_ms must be a whole number"},
        TBrokenCase{"TimingsOverTheSizeLimit",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings("[]");
                       fs::resize_file(t.TimingsFile(), (std::uintmax_t{64} << 20) + 1);  // sparse: no disk used
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: larger than 64 MB"},
        TBrokenCase{"TimingsNotAFile",
                     [](Import& t, TImportSettings& s) {
                       fs::create_directory(t.TimingsFile());
                       s.timings = t.TimingsFile();
                     },
                     "timings.json: not a regular file"},
        TBrokenCase{"WrongPassword", [](Import&, TImportSettings& s) { s.password = "wrongpassword"; },
                     "not an archive, or not made with this password"},
        TBrokenCase{"NoPassword", [](Import&, TImportSettings& s) { s.password.clear(); }, "no archive password"},
        TBrokenCase{"ArchiveWithoutText",
                     [](Import& t, TImportSettings&) {
                       t.content.entries.erase("Quran.qtx");
                       t.WriteSource(true);
                     },
                     "has no Quran.qtx"},
        TBrokenCase{"AudioInTheReplacedFolder",
                     [](Import& t, TImportSettings& s) { s.audioFolder = t.Program() / "recitation"; },
                     "which the import replaces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Import, AFailedMoveIntoPlacePutsTheEarlierRecitationBack) {
  WriteEarlierImport();
  fs::remove(Program() / "Lumaqi.uxiv");
  fs::create_directories(Program() / "Lumaqi.uxiv" / "in the way");
  EXPECT_THROW(Run(), Exception);
  EXPECT_EQ(Names(Program()), (std::set<std::string>{"Lumaqi.uxiv", "recitation"}));
  EXPECT_EQ(Names(Program() / "recitation"), std::set<std::string>{"old.wav"});
}

// The program itself: report lines, exit codes, the configured password never printed.
TCommandRun RunProgram(const std::string& arguments) {
  return RunCommand("env LUMAQI_ARCHIVE_PASSWORD=" + kPassword + " " LUMAQI_IMPORT_PROGRAM " " + arguments + " 2>&1");
}

TEST_F(Import, ProgramExitsZeroWhenWrittenOneWhenNotAndTwoOnBadUsage) {
  WriteTone(Verses() / "notes.txt", 100);
  const std::string operands = "'" + Verses().string() + "' '" + Source().string() + "' '"
                               + (Program() / "Lumaqi.uxiv").string() + "'";
  TCommandRun run = RunProgram(operands);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "warning: notes.txt: not named SSSVVV.ext after a verse; not copied\n"
                        "lumaqi-import: wrote " + (Program() / "Lumaqi.uxiv").string()
                            + " and 571 audio files in recitation/; word timings for 0 verses\n");

  fs::remove(Verses() / "078001.wav");
  run = RunProgram(operands);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: 78:1: no audio file 078001.* in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("lumaqi-import: nothing written\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password must never be printed";

  EXPECT_EQ(RunProgram("--timings").exitCode, 2);
  EXPECT_EQ(RunProgram("'" + Verses().string() + "' '" + Source().string() + "'").exitCode, 2);
}

// The default content of the build: its Arabic text, with pause signs, numbers the words.
TEST(ImportDefaultContent, ValidatorAcceptsItWithAnImportedRecitation) {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  if (!bin || !fs::exists(fs::path(bin) / "Lumaqi.uxiv")) GTEST_SKIP() << "the default content is not built";
  const std::string password = ReadArchivePassword(std::string(bin) + "/");
  TempFolder root;
  fs::create_directory(root.Path() / "verses");
  for (int verse = 0; verse < CarriedVerseCount; ++verse) WriteTone(root.Path() / "verses" / VerseFile(verse), 100);
  fs::copy_file(fs::path(bin) / "Lumaqi.conf", root.Path() / "Lumaqi.conf");

  const TImportResult result = TRecitationImport(
      {root.Path() / "verses", fs::path(bin) / "Lumaqi.uxiv", root.Path() / "Lumaqi.uxiv", std::nullopt, password}).Run();
  EXPECT_EQ(Joined(result.problems), "");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(Joined(TContentCheck(root.Path(), password).Run()), "");
}

}  // namespace
}  // namespace lumaqi::test
