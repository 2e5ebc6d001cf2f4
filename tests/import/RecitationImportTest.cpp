// lumaqi-import on recitations made here: the small archive of the content
// checker's tests, one 500 ms WAV file per carried verse, or one gapless file per
// surah with chapter timings; the validator runs on every result written.
#include "tests/import/ImportFixture.h"

#include <gtest/gtest.h>

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

// With no timings file every verse becomes a single segment. Each line reads file;start;end of the
// verse in its file, then the first and last word (0-based, both inclusive) and that segment's
// span. The earlier import is written first so the test can show that a successful run replaces
// it.
TEST_F(Import, WithoutTimingsEachVerseIsOneSegmentOverItsWordsBeforeTheMark) {
  WriteEarlierImport();
  const TImportResult result = Run();
  // Notes leaves out one-segment verses whose reason is "no word timings". An empty string
  // therefore means nothing else was noted: no ignored file, no rejected timing, no clamped end
  // and no moved start.
  EXPECT_EQ(Notes(result.report), "");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.report.filesUsed, CarriedVerseCount);
  EXPECT_EQ(result.report.versesTimed, 0);
  // All 571 carried verses fall back to one segment because none was timed.
  EXPECT_EQ(result.report.oneSegmentVerses.size(), std::size_t(CarriedVerseCount));

  const auto segments = OutputSegments();
  ASSERT_EQ(segments.size(), std::size_t(CarriedVerseCount));
  // "ab cd ef" has three words, so the segment covers words 0..2 over the verse's whole 0..500 ms.
  EXPECT_EQ(segments[0], "recitation/001001.wav;0;500;0;2;0;500");  // the opening formula
  // The pause sign in 78:1 takes no word number, so "ab cd ef gh" gives four words, 0..3, rather
  // than five.
  EXPECT_EQ(segments[kSignVerse], "recitation/078001.wav;0;500;0;3;0;500");
  // Index 570 is the last of the 571 carried verses, 114:6.
  EXPECT_EQ(segments[570], "recitation/114006.wav;0;500;0;2;0;500");
  // The recitation folder is replaced as a whole.
  EXPECT_EQ(Names(Program() / "recitation").size(), std::size_t(CarriedVerseCount));
  // old.wav from the earlier import is gone, so the folder was swapped whole rather than merged
  // into.
  EXPECT_FALSE(fs::exists(Program() / "recitation" / "old.wav"));
  // Exactly these two names remain, so no staging folder or temporary file is left beside them.
  EXPECT_EQ(Names(Program()), (std::set<std::string>{"Lumaqi.uxiv", "recitation"}));
  // The validator on the finished program folder must find nothing to report.
  EXPECT_EQ(CheckOutput(), "");
}

// The JSON segments are [first_word, end_word, start_ms, end_ms], with end_word exclusive. An
// empty segments list is noted and the verse falls back to one segment.
TEST_F(Import, TimedVersesTakeTheirSegmentsAndTheRestOneSegment) {
  WriteTimings(R"([
    {"surah": 1, "ayah": 1, "segments": [[0, 2, 0, 200], [2, 3, 250, 480]]},
    {"surah": 78, "ayah": 1, "segments": [[0, 1, 0, 100], [1, 4, 100, 500]]},
    {"surah": 114, "ayah": 6, "segments": []}
  ])");
  const TImportResult result = Run();
  // 114:6 is named because its list is empty. versesTimed below counts only the two verses whose
  // segments were taken.
  EXPECT_EQ(Notes(result.report), "114:6: no segments in the timings\n");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(result.report.versesTimed, 2);

  const auto segments = OutputSegments();
  // [0, 2, 0, 200] becomes 0;1;0;200 because the exclusive end word 2 becomes the inclusive last
  // word 1. [2, 3, 250, 480] becomes 2;2, and the 200..250 ms gap between the two segments is
  // kept.
  EXPECT_EQ(segments[0], "recitation/001001.wav;0;500;0;1;0;200;2;2;250;480");
  // [1, 4, 100, 500] becomes words 1..3, the last of 78:1's four numbered words.
  EXPECT_EQ(segments[kSignVerse], "recitation/078001.wav;0;500;0;0;0;100;1;3;100;500");
  EXPECT_EQ(segments[570], "recitation/114006.wav;0;500;0;2;0;500");
  EXPECT_EQ(CheckOutput(), "");
}

// The parameter says whether the source archive is enciphered.
class ImportEntries : public Import, public testing::WithParamInterface<bool> {};

TEST_P(ImportEntries, OutputKeepsEveryOtherEntryByteForByte) {
  // This replaces the enciphered source that SetUp wrote with one matching the parameter.
  WriteSource(GetParam());
  ASSERT_TRUE(Run().written);
  TUxiv source;
  TUxiv output;
  ASSERT_TRUE(source.Open(Source().string(), kPassword));
  ASSERT_TRUE(output.Open((Program() / "Lumaqi.uxiv").string(), kPassword));
  EXPECT_EQ(output.Header().Title, kTitle);
  EXPECT_EQ(output.Header().Encrypted, source.Header().Encrypted);
  // The names must come in the same order, so the rewritten Segment.qtx keeps its place among the
  // other entries.
  ASSERT_EQ(output.EntryNames(), source.EntryNames());
  for (int i = 0; i < int(source.EntryNames().size()); ++i) {
    // Segment.qtx is the entry the import rewrites, so it alone is left out of the byte
    // comparison.
    if (source.EntryNames()[i] == "Segment.qtx") continue;
    Bytes before;
    Bytes after;
    source.ReadEntryAt(before, i);
    output.ReadEntryAt(after, i);
    EXPECT_EQ(after, before) << source.EntryNames()[i];
  }
}

// testing::Bool runs the suite once with true and once with false.
INSTANTIATE_TEST_SUITE_P(EncipheredAndPlain, ImportEntries, testing::Bool());

// This is a problem the import notes and gets past: the rest of the output is still written and
// must pass the validator.
struct TWarningCase {
  const char* name;
  const char* extraFile;  // added to the verse folder, or ""
  std::string timings;    // or ""
  std::string note;       // {timings} stands for the timings file's name
};

// Without this, gtest would print the parameter as raw bytes in failure messages and test names.
void PrintTo(const TWarningCase& c, std::ostream* out) { *out << c.name; }

class ImportMended : public Import, public testing::WithParamInterface<TWarningCase> {};

TEST_P(ImportMended, IsNotedAndTheRestIsWritten) {
  const TWarningCase& c = GetParam();
  // The extra file holds a real 100 ms tone, so only its name decides whether it is ignored.
  if (*c.extraFile) WriteTone(Verses() / c.extraFile, 100);
  if (!c.timings.empty()) WriteTimings(c.timings);
  const TImportResult result = Run();
  // Each noted line ends in "\n". The "{timings}" marker is replaced by the full path of the
  // timings file.
  EXPECT_EQ(Notes(result.report), Replaced(c.note, "{timings}", TimingsFile().string()) + "\n");
  ASSERT_TRUE(result.written);
  if (*c.extraFile) {
    // An ignored file is not copied into the recitation folder.
    EXPECT_FALSE(fs::exists(Program() / "recitation" / c.extraFile));
  }
  // A verse whose timings do not fit plays as one segment.
  EXPECT_EQ(OutputSegments()[8], "recitation/078002.wav;0;500;0;2;0;500");
  EXPECT_EQ(CheckOutput(), "");
}

// Messages number words from 1, printing first_word + 1 through end_word, so [0, 3] reads "words
// 1..3" and [2, 2] reads "words 3..2". At 2147483647 the message must show 2147483648, not a
// wrapped value. Brackets and quotes inside JSON strings must not end an entry. When a verse is
// timed twice, the first entry is kept and then checked like any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMended,
    testing::Values(
        TWarningCase{"UnknownName", "notes.txt", "", "notes.txt: not an audio file named SSSVVV.ext after a verse"},
        TWarningCase{"SurahNotCarried", "002255.wav", "", "002255.wav: 2:255 is not carried by the player"},
        TWarningCase{"VerseBeyondTheSurah", "078041.mp3", "", "078041.mp3: 78:41 is not carried by the player"},
        TWarningCase{"TimingPastTheEnd", "", Timings(78, 2, "[[0, 3, 0, 600]]"),
                     "78:2: segment 1 (words 1..3, 0..600 ms) lies outside the verse's 0..500 ms"},
        TWarningCase{"WordBeyondTheVerse", "", Timings(78, 2, "[[0, 2, 0, 200], [2, 4, 200, 400]]"),
                     "78:2: segment 2 (words 3..4, 200..400 ms) numbers words past the verse's 3"},
        TWarningCase{"NoWords", "", Timings(78, 2, "[[2, 2, 0, 100]]"),
                     "78:2: segment 1 (words 3..2, 0..100 ms) holds no words"},
        TWarningCase{"EndBeforeStart", "", Timings(78, 2, "[[0, 3, 300, 200]]"),
                     "78:2: segment 1 (words 1..3, 300..200 ms) ends before it starts"},
        TWarningCase{"OverlappingWords", "", Timings(78, 2, "[[0, 2, 0, 200], [1, 3, 200, 400]]"),
                     "78:2: segment 2 (words 2..3, 200..400 ms) overlaps or precedes the segment before it"},
        TWarningCase{"UnorderedTimes", "", Timings(78, 2, "[[0, 2, 0, 300], [2, 3, 200, 400]]"),
                     "78:2: segment 2 (words 3..3, 200..400 ms) overlaps or precedes the segment before it"},
        TWarningCase{"FirstWordAtTheTopOfTheIntRange", "", Timings(78, 2, "[[2147483647, 3, 0, 100]]"),
                     "78:2: segment 1 (words 2147483648..3, 0..100 ms) holds no words"},
        TWarningCase{"BracketsAndQuotesInsideStrings", "",
                     R"({"about": "a ] \" [ { list", "audio_files": [{"surah": 78, "ayah": 2, "note": "}\\",
                         "segments": [[0, 3, 0, 600]]}]})",
                     "78:2: segment 1 (words 1..3, 0..600 ms) lies outside the verse's 0..500 ms"},
        TWarningCase{"VerseNotCarried", "", Timings(2, 1, "[[0, 1, 0, 100]]"),
                     "2:1: in {timings}: not a verse the player carries"},
        TWarningCase{"VerseTimedTwice", "",
                     R"([{"surah": 78, "ayah": 2, "segments": [[0, 4, 0, 100]]},
                         {"surah": 78, "ayah": 2, "segments": [[0, 3, 0, 100]]}])",
                     "78:2: in {timings}: timed before in {timings}, whose timings are kept\n"
                     "78:2: segment 1 (words 1..4, 0..100 ms) numbers words past the verse's 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Input broken one way; nothing may be written.
struct TBrokenCase {
  const char* name;
  // breakIt gets the fixture and the settings taken before it runs. It may change files on disk,
  // the settings, or both.
  std::function<void(Import&, TImportSettings&)> breakIt;
  std::string complaint;  // the start of the one fatal problem, or a part of the error's message
};

// This prints the case's name in gtest output instead of the std::function's bytes.
void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << c.name; }

// These faults come back in report.errors with written false, rather than as an exception.
class ImportFatal : public Import, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(ImportFatal, IsReportedAndNothingIsWritten) {
  WriteEarlierImport();
  TImportSettings settings = Settings();
  GetParam().breakIt(*this, settings);
  const TImportResult result = TRecitationImport(settings).Run();
  // Each case breaks exactly one thing, so exactly one error must be reported.
  ASSERT_EQ(result.report.errors.size(), 1u) << Joined(result.report.errors);
  // Only the start of the message is compared, because it goes on with a folder path or the
  // decoder's own text.
  EXPECT_EQ(result.report.errors[0].substr(0, GetParam().complaint.size()), GetParam().complaint);
  EXPECT_FALSE(result.written);
  // A failure must leave no staged file behind and must not touch the earlier archive or
  // recitation folder.
  ExpectEarlierImportUntouched();
}

// The decode case writes bytes that are not audio under a .wav name. In the two-file case the
// .flac is a copy of a valid WAV, so only the second name for 78:1 is at fault, and the message
// lists the two names in sorted order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFatal,
    testing::Values(
        TBrokenCase{"MissingVerse", [](Import& t, TImportSettings&) { fs::remove(t.Verses() / "114006.wav"); },
                   "114:6: no audio file 114006.* in "},
        TBrokenCase{"FileDoesNotDecode",
                   [](Import& t, TImportSettings&) { WriteFile((t.Verses() / "078003.wav").string(), Pattern(3000, 7)); },
                   "078003.wav: does not decode: "},
        TBrokenCase{"TwoFilesForAVerse",
                   [](Import& t, TImportSettings&) { fs::copy_file(t.Verses() / "078001.wav", t.Verses() / "078001.flac"); },
                   "78:1: two audio files, 078001.flac and 078001.wav; keep one"}),
    [](const auto& info) { return std::string(info.param.name); });

// These faults make Run throw an Exception instead of returning a report.
class ImportRefused : public Import, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(ImportRefused, NamesTheFaultAndWritesNothing) {
  WriteEarlierImport();
  TImportSettings settings = Settings();
  GetParam().breakIt(*this, settings);
  try {
    TRecitationImport(settings).Run();
    // This is reached only if Run returned without throwing.
    ADD_FAILURE() << "the import went through";
  } catch (const Exception& error) {
    // The complaint may appear anywhere in the message, so a path written before "timings.json"
    // does not matter.
    EXPECT_NE(std::string(error.what()).find(GetParam().complaint), std::string::npos) << error.what();
  }
  // Whatever the fault, the earlier import stays exactly as it was.
  ExpectEarlierImportUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefused,
    testing::Values(
        TBrokenCase{"MalformedTimings",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings("[\n  {\"surah\": 78, \"ayah\": }\n]");
                       // Settings() was taken before breakIt wrote the file, so it did not list
                       // the file; the case must add it itself.
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: not valid JSON at line 2, column 26: "},
        // Entries are parsed one by one, yet a fault of the JSON anywhere
        // comes before a fault of an entry, and lines and columns count in
        // the whole file.
        TBrokenCase{"FaultyJsonAfterAFaultyEntry",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings("[{\"surah\": 78, \"ayah\": 1.5, \"segments\": []},\n {\"surah\": }]");
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: not valid JSON at line 2, column 13: "},
        TBrokenCase{"CommaBeforeTheClosingBrace",
                     [](Import& t, TImportSettings& s) {
                       // A trailing comma inside an object is invalid JSON. Only the line is
                       // checked, not the column.
                       t.WriteTimings(R"({"audio_files": [], "id": 1,})");
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: not valid JSON at line 1, column "},
        TBrokenCase{"CommaBeforeTheClosingBracket",
                     [](Import& t, TImportSettings& s) {
                       // A trailing comma inside a list is refused in the same way.
                       t.WriteTimings(R"([{"surah": 78, "ayah": 1, "segments": []},])");
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: not valid JSON at line 1, column "},
        TBrokenCase{"AnEntryThatIsNoObject",
                     [](Import& t, TImportSettings& s) {
                       // The list is found under "audio_files", and entries are counted from 1 in
                       // messages.
                       t.WriteTimings(R"({"audio_files": [7]})");
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: entry 1: expected an object"},
        TBrokenCase{"TimingsNotAList",
                     [](Import& t, TImportSettings& s) {
                       // A bare object with no "audio_files" key is not taken as a list of verse
                       // timings.
                       t.WriteTimings(R"({"surah": 78, "ayah": 1, "segments": []})");
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: expected a list of verse timings"},
        TBrokenCase{"SegmentOfThreeNumbers",
                     [](Import& t, TImportSettings& s) {
                       // A segment of three numbers is refused. The message names the entry, the
                       // verse, not the segment inside it.
                       t.WriteTimings(Timings(78, 1, "[[0, 1, 0, 100], [1, 2, 100]]"));
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: entry 1: a segment must be [first_word, end_word, start_ms, end_ms]"},
        TBrokenCase{"FractionalNumber",
                     [](Import& t, TImportSettings& s) {
                       // A fraction in any of the four numbers is refused. Here it is end_ms.
                       t.WriteTimings(Timings(78, 1, "[[0, 1, 0, 100.5]]"));
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: entry 1: end_ms must be a whole number"},
        TBrokenCase{"TimingsOverTheSizeLimit",
                     [](Import& t, TImportSettings& s) {
                       t.WriteTimings("[]");
                       // The size is one byte over 64 << 20 = 67108864 bytes. Everything past "[]"
                       // is zero bytes, so the refusal can only come from the size.
                       fs::resize_file(t.TimingsFile(), (std::uintmax_t{64} << 20) + 1);  // sparse: no disk used
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: larger than 64 MB"},
        TBrokenCase{"TimingsNotAFile",
                     [](Import& t, TImportSettings& s) {
                       // A folder at the timings path is searched for .json files. This one is
                       // empty.
                       fs::create_directory(t.TimingsFile());
                       s.timings = {t.TimingsFile()};
                     },
                     "timings.json: no .json file in the folder"},
        TBrokenCase{"WrongPassword", [](Import&, TImportSettings& s) { s.password = "wrongpassword"; },
                     "not an archive, or not made with this password"},
        TBrokenCase{"NoPassword", [](Import&, TImportSettings& s) { s.password.clear(); }, "no archive password"},
        TBrokenCase{"ArchiveWithoutText",
                     [](Import& t, TImportSettings&) {
                       // Quran.qtx is dropped from the content and the source is rewritten.
                       // Uthmani.qtx stays, so it alone is not enough.
                       t.content.entries.erase("Quran.qtx");
                       t.WriteSource(true);
                     },
                     "has no Quran.qtx"},
        TBrokenCase{"AudioInTheReplacedFolder",
                     [](Import& t, TImportSettings& s) { s.audioFolder = t.Program() / "recitation"; },
                     "which the import replaces"}),
    [](const auto& info) { return std::string(info.param.name); });

// The recitation folder has to be put back when the final move fails.
TEST_F(Import, AFailedMoveIntoPlacePutsTheEarlierRecitationBack) {
  WriteEarlierImport();
  fs::remove(Program() / "Lumaqi.uxiv");
  // A non-empty folder at the archive's path makes moving the new archive into place fail.
  fs::create_directories(Program() / "Lumaqi.uxiv" / "in the way");
  EXPECT_THROW(Run(), Exception);
  EXPECT_EQ(Names(Program()), (std::set<std::string>{"Lumaqi.uxiv", "recitation"}));
  // The recitation folder holds only old.wav again, so the swap was undone and not left half done.
  EXPECT_EQ(Names(Program() / "recitation"), std::set<std::string>{"old.wav"});
}

// The program itself: report lines, exit codes, the configured password never printed.
TCommandRun RunProgram(const std::string& arguments) {
  // The password goes in through the environment and never on the command line, so the check that
  // it is never printed means something. LUMAQI_IMPORT_PROGRAM is a string literal joined to its
  // neighbours, and 2>&1 gathers stderr into the output.
  return RunCommand("env LUMAQI_ARCHIVE_PASSWORD=" + kPassword + " " LUMAQI_IMPORT_PROGRAM " " + arguments + " 2>&1");
}

TEST_F(Import, ProgramExitsZeroWhenWrittenOneWhenNotAndTwoOnBadUsage) {
  // notes.txt holds a real tone but is ignored for its name, which gives the summary one ignored
  // file.
  WriteTone(Verses() / "notes.txt", 100);
  // Each operand is single-quoted for the shell.
  const std::string operands = "'" + Verses().string() + "' '" + Source().string() + "' '"
                               + (Program() / "Lumaqi.uxiv").string() + "'";
  TCommandRun run = RunProgram(operands);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The exact report: five summary lines, then the line naming what was written. 571 - 3 = 568
  // more.
  EXPECT_EQ(run.output, "  files used: 571, one per verse\n"
                        "  files ignored: 1 (notes.txt)\n"
                        "  verses timed: 0 of 571\n"
                        "  verses given one segment: 571 (1:1, 1:2, 1:3 and 568 more)\n"
                        "  ends clamped: 0\n"
                        "lumaqi-import: wrote " + (Program() / "Lumaqi.uxiv").string() + " and its recitation/ folder\n");

  // Without 78:1 the import cannot write anything, so the program must exit 1.
  fs::remove(Verses() / "078001.wav");
  run = RunProgram(operands);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: 78:1: no audio file 078001.* in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("lumaqi-import: nothing written\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password must never be printed";

  // With --verbose, each ignored file's reason follows on its own line, indented by four spaces.
  run = RunProgram("--verbose " + operands);
  EXPECT_NE(run.output.find("  files ignored: 1 (notes.txt)\n    notes.txt: not an audio file named SSSVVV.ext after a "
                            "verse\n"),
            std::string::npos)
      << run.output;

  // --timings with no value, and below a missing output operand, are usage errors: exit code 2.
  EXPECT_EQ(RunProgram("--timings").exitCode, 2);
  EXPECT_EQ(RunProgram("'" + Verses().string() + "' '" + Source().string() + "'").exitCode, 2);
}

// A file name may hold a line break or an escape sequence: printed escaped, it
// can neither forge a line of the report nor reach the terminal.
TEST_F(Import, ProgramPrintsFileNamesWithTheirControlCharactersEscaped) {
  // The name holds a real line break, text shaped like the program's last line, and an escape
  // sequence.
  WriteTone(Verses() / "x\nlumaqi-import: installed \"Forged\"\x1b[2J.txt", 100);
  const std::string operands = "'" + Verses().string() + "' '" + Source().string() + "' '"
                               + (Program() / "Lumaqi.uxiv").string() + "'";
  const TCommandRun run = RunProgram("--verbose " + operands);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The newline is printed as the two characters \n and the ESC byte as \x1b.
  EXPECT_NE(run.output.find("  files ignored: 1 (x\\nlumaqi-import: installed \"Forged\"\\x1b[2J.txt)\n"),
            std::string::npos)
      << run.output;
  // No real line break comes before the forged text, so it cannot look like a line of its own.
  EXPECT_EQ(run.output.find("\nlumaqi-import: installed"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
}

// The default content of the build: its Arabic text, with pause signs, numbers the words.
TEST(ImportDefaultContent, ValidatorAcceptsItWithAnImportedRecitation) {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  // The test is skipped unless the build left its archive in LUMAQI_BIN_DIR.
  if (!bin || !fs::exists(fs::path(bin) / "Lumaqi.uxiv")) GTEST_SKIP() << "the default content is not built";
  // The trailing slash is kept as given, since the password is read from the folder named by that
  // string.
  const std::string password = ReadArchivePassword(std::string(bin) + "/");
  TempFolder root;
  fs::create_directory(root.Path() / "verses");
  // The tones are 100 ms long, shorter than in the fixture, and no timings are given.
  for (int verse = 0; verse < CarriedVerseCount; ++verse) WriteTone(root.Path() / "verses" / VerseFile(verse), 100);
  // Lumaqi.conf is copied so the folder the validator checks has the build's configuration beside
  // the new archive.
  fs::copy_file(fs::path(bin) / "Lumaqi.conf", root.Path() / "Lumaqi.conf");

  const TImportResult result = TRecitationImport(
      {root.Path() / "verses", fs::path(bin) / "Lumaqi.uxiv", password, {}, root.Path() / "Lumaqi.uxiv", "", "", ""}).Run();
  // Against the build's real Arabic text the import must note nothing beyond the untimed verses.
  EXPECT_EQ(Notes(result.report), "");
  ASSERT_TRUE(result.written);
  EXPECT_EQ(Joined(TContentCheck(root.Path(), password).Run()), "");
}

}  // namespace
}  // namespace lumaqi::test
