// The content validator on small program folders made here: a sound one, one broken
// in a single way per case, and the default content of the build.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/VerseIndex.h"
#include "data/pictures/Palette.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "screens/TajweedLook.h"
#include "tests/archive/ArchiveFixture.h"
#include "tests/data_check/ContentSet.h"
#include "tests/support/CommandRun.h"
#include "tools/lumaqi-check/ContentCheck.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

// The same password writes each test archive and opens it. ArchiveThatDoesNotOpenStopsTheCheck
// passes other values to reach the refusal paths.
const std::string kPassword = "qwertyuiopasd";

// Builds a validator for the folder and password and returns the list of problems it finds, one
// string per problem.
std::vector<std::string> Check(const fs::path& folder, const std::string& password = kPassword) {
  return TContentCheck(folder, password).Run();
}

// Ends each problem with a newline, so no problems compares equal to "" and a failure prints one
// problem per line.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

// The default content set must pass cleanly. Every broken case below builds on this, so the one
// complaint it expects can be its only problem.
TEST(ContentCheck, SoundContentHasNoProblems) {
  TempFolder folder;
  TContentSet().Write(folder.Path(), kPassword);
  EXPECT_EQ(Joined(Check(folder.Path())), "");
}

// name labels the instantiated test. breakIt damages the content set, or the folder itself for
// cases that need real files on disk, before the set is written. complaint is the exact text of
// the single problem expected.
struct TBrokenCase {
  const char* name;
  std::function<void(TContentSet&, const fs::path&)> breakIt;
  const char* complaint;
};

// Lets gtest print a case by its name instead of dumping the bytes of the std::function.
void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << c.name; }

class ContentCheckBroken : public testing::TestWithParam<TBrokenCase> {};

TEST_P(ContentCheckBroken, NamesTheFault) {
  TempFolder folder;
  TContentSet content;
  // breakIt must run before Write, so its changes reach the archive and any files it makes lie
  // beside it.
  GetParam().breakIt(content, folder.Path());
  content.Write(folder.Path(), kPassword);
  const auto problems = Check(folder.Path());
  // Exactly one problem is required, so one fault must not set off further complaints.
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_EQ(problems[0], GetParam().complaint);
}

void SetSegment(TContentSet& content, int verse, const std::string& line) { content.segments[verse] = line; }

// Tajweed.qtx for the set's verses of three two-letter words, without a rule but in
// the last verse, which reads `last`.
std::vector<std::uint8_t> TajweedEntry(const std::string& last) {
  // Each word is written as "/-,-": spans of the form start-end:rule before the slash, and one
  // rule per drawn cluster after it, where '-' means none. That gives three two-cluster words per
  // line. The lines for all carried verses but the last end in CR LF. The last line reads `last`
  // and has no CR LF after it, so the file holds one line per carried verse.
  std::string text;
  for (int verse = 0; verse + 1 < CarriedVerseCount; ++verse) text += "/-,- /-,- /-,-\r\n";
  text += last;
  return {text.begin(), text.end()};
}

void SetTajweed(TContentSet& content, const std::string& last) { content.entries["Tajweed.qtx"] = TajweedEntry(last); }

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, ContentCheckBroken,
    testing::Values(
        TBrokenCase{"MissingEntry", [](TContentSet& c, const fs::path&) { c.entries.erase("Board.jpg"); },
                    "Board.jpg: missing from Lumaqi.uxiv"},
        TBrokenCase{"ShortVerseList",
                    [](TContentSet& c, const fs::path&) {
                      auto& bytes = c.entries["Translation.qtx"];
                      bytes.resize(bytes.size() - 20);  // the last verse, "ab cd ef" CR LF in UTF-16
                    },
                    "Translation.qtx: 570 lines, expected 571"},
        TBrokenCase{"UnicodeVerseWithAWordTooMany",
                    [](TContentSet& c, const fs::path&) {
                      // Starting from a copy of the Arabic list keeps every other verse word for
                      // word the same. The 4 bytes skipped at the end are the two UTF-16 units of
                      // the last CR LF.
                      auto& bytes = c.entries["Uthmani.qtx"] = c.entries["Quran.qtx"];
                      const std::uint8_t extra[] = {' ', 0, 'g', 0};  // the last verse reads "ab cd ef g"
                      bytes.insert(bytes.end() - 4, std::begin(extra), std::end(extra));  // before its CR LF
                    },
                    "Uthmani.qtx: verse 114:6 has 4 words; the Arabic text of Quran.qtx has 3"},
        TBrokenCase{"TajweedSpanOutsideItsWord",
                    [](TContentSet& c, const fs::path&) { SetTajweed(c, "/-,- /-,- 1-3:ghunnah/-,ghunnah"); },
                    "Tajweed.qtx: verse 114:6 word 3: the span 1-3 overlaps another or lies outside the word's "
                    "2 letters"},
        TBrokenCase{"TajweedSpansOverlapping",
                    [](TContentSet& c, const fs::path&) { SetTajweed(c, "0-2:silent,1-2:madd_2/-,- /-,- /-,-"); },
                    "Tajweed.qtx: verse 114:6 word 1: the span 1-2 overlaps another or lies outside the word's "
                    "2 letters"},
        TBrokenCase{"TajweedClustersNotThoseOfTheDrawnWord",
                    [](TContentSet& c, const fs::path&) { SetTajweed(c, "/-,- /-,-,- /-,-"); },
                    "Tajweed.qtx: verse 114:6 word 2: 3 cluster rules for a word drawn in 2 clusters"},
        TBrokenCase{"TajweedWordMissing",
                    [](TContentSet& c, const fs::path&) { SetTajweed(c, "/-,- /-,-"); },
                    "Tajweed.qtx: verse 114:6 has 2 words; the Unicode text has 3, the Arabic text 3"},
        TBrokenCase{"TajweedUnknownRule",
                    [](TContentSet& c, const fs::path&) { SetTajweed(c, "/-,- /-,- 0-1:idgham/-,-"); },
                    "Tajweed.qtx: verse 114:6: unknown rule \"idgham\" in \"0-1:idgham/-,-\""},
        TBrokenCase{"TajweedVerseMissing",
                    [](TContentSet& c, const fs::path&) {
                      auto& bytes = c.entries["Tajweed.qtx"] = TajweedEntry("");
                      // Without that CR LF the empty last line disappears, leaving only the lines
                      // of the verses before it.
                      bytes.resize(bytes.size() - 2);  // the CR LF before the empty last line
                    },
                    "Tajweed.qtx: 570 lines, expected 571"},
        TBrokenCase{"BadSkinNumber", [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Main.Color", "$00GG"); },
                    "Skin.qtx: Main.Color: '$00GG' is not a valid integer value"},
        TBrokenCase{"MissingSkinKey",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Compare.PnlLeft.DefFontName", ""); },
                    "Skin.qtx: missing or empty key Compare.PnlLeft.DefFontName"},
        TBrokenCase{"PartialFaatihahSkin",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Quran.pnlAyatUtama.MaxRow", "five"); },
                    "Skin.qtx: Quran.pnlAyatUtama.MaxRow: 'five' is not a valid integer value"},
        // Numbers the player takes but that cannot look right.
        TBrokenCase{"ChooserOfNoSize",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Surah.Width", "0"); },
                    "Skin.qtx: Surah.Width: 0 is outside 200..8192"},
        TBrokenCase{"ChooserOffEveryScreen",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Surah.Left", "100000"); },
                    "Skin.qtx: Surah.Left: 100000 is outside -8192..8192"},
        TBrokenCase{"ColourBeyondTwentyFourBits",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Main.BtnStop.Color", "$1000000"); },
                    "Skin.qtx: Main.BtnStop.Color: $1000000 is outside 0..16777215"},
        TBrokenCase{"ViewerWithoutRows",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Skin.qtx", "Quran.pnlAyat.MaxRow", "0"); },
                    "Skin.qtx: Quran.pnlAyat.MaxRow: 0 is outside 1..100"},
        TBrokenCase{"MissingLanguageText",
                    [](TContentSet& c, const fs::path&) { c.SetValue("Language.qtx", "About.OK", ""); },
                    "Language.qtx: missing or empty key About.OK"},
        TBrokenCase{"WrongPictureSize",
                    [](TContentSet& c, const fs::path&) { c.entries["Window.jpg"] = TContentSet::Jpeg(300, 300); },
                    "Window.jpg: 300 x 300 pixels, expected 360 x 360"},
        TBrokenCase{"EnglishPlateOfTheWrongSize",
                    [](TContentSet& c, const fs::path&) { c.entries["SuratKe-en.bmp"] = TContentSet::Bmp(40, 28); },
                    "SuratKe-en.bmp: 40 x 28 pixels, expected 45 x 28"},
        TBrokenCase{"PictureTooSmallForThePage",
                    [](TContentSet& c, const fs::path&) { c.entries["BgQuran.jpg"] = TContentSet::Jpeg(772, 400); },
                    "BgQuran.jpg: 772 x 400 pixels, expected at least 772 x 430"},
        TBrokenCase{"GlyphLargerThanItsButton",
                    [](TContentSet& c, const fs::path&) { c.entries["PlaySingle.bmp"] = TContentSet::Bmp(30, 9); },
                    "PlaySingle.bmp: 30 x 9 pixels, larger than its place of 23 x 14"},
        TBrokenCase{"SegmentPastTheEndOfItsAudio",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 9, "audio/verse.wav;1800;2400;0;3;1800;2400"); },
                    "Segment.qtx line 10: end 2400 lies past the end of audio/verse.wav (2000 ms)"},
        TBrokenCase{"SegmentWordPastTheVerse",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 0, "audio/verse.wav;100;600;0;4;100;600"); },
                    "Segment.qtx line 1: segment 1: words 0..4 are not a range within the verse's 4 counted words"},
        TBrokenCase{"SegmentsOutOfOrder",
                    [](TContentSet& c, const fs::path&) {
                      // Each segment is words from;to, then start;end in ms. Here the first
                      // segment covers words 2..3 at 300..600 ms and the second covers words 0..1
                      // at 100..300 ms, so the second starts before the first ends.
                      SetSegment(c, 3, "audio/verse.wav;100;600;2;3;300;600;0;1;100;300");
                    },
                    "Segment.qtx line 4: segment 2: does not follow the segment before (words 0..1, 100..300 ms)"},
        TBrokenCase{"SegmentStartNotBeforeEnd",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 5, "audio/verse.wav;600;600"); },
                    "Segment.qtx line 6: start 600 is not before end 600"},
        TBrokenCase{"SegmentNotANumber",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 2, "audio/verse.wav;100;6x0"); },
                    "Segment.qtx line 3: field 3: '6x0' is not a valid integer value"},
        TBrokenCase{"AudioMissing",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 7, "audio/none.mp3;100;600"); },
                    "Segment.qtx line 8: audio file audio/none.mp3 not found"},
        TBrokenCase{"AudioIsAFifo",  // refused at once: opening it would wait for a writer for ever
                    [](TContentSet& c, const fs::path& folder) {
                      // The FIFO is created in the real folder before Write. The segment names it
                      // the way it would name any audio file.
                      fs::create_directories(folder / "audio");
                      ::mkfifo((folder / "audio/fifo.wav").c_str(), 0600);
                      SetSegment(c, 7, "audio/fifo.wav;100;600");
                    },
                    "Segment.qtx line 8: audio file audio/fifo.wav does not decode: not a regular file"},
        TBrokenCase{"AudioNameLeadsUp",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 7, "audio/../../verse.wav;100;600"); },
                    "Segment.qtx line 8: audio file audio/../../verse.wav leads outside the program folder"},
        TBrokenCase{"AudioNameAbsolute",
                    [](TContentSet& c, const fs::path&) { SetSegment(c, 7, "/etc/passwd;100;600"); },
                    "Segment.qtx line 8: audio file /etc/passwd is absolute; it must be relative to the program folder"},
        TBrokenCase{"AudioThroughASymlinkOut",
                    [](TContentSet& c, const fs::path& folder) {
                      // The link called out points at the temporary folder. So out/verse.wav looks
                      // like it lies inside the program folder by name, and leaves it only once
                      // the link is followed.
                      fs::create_directory_symlink(fs::temp_directory_path(), folder / "out");
                      SetSegment(c, 7, "out/verse.wav;100;600");
                    },
                    "Segment.qtx line 8: audio file out/verse.wav leads outside the program folder through a "
                    "symbolic link"}),
    [](const testing::TestParamInfo<TBrokenCase>& info) { return std::string(info.param.name); });

// The memorization aids are refused as the player refuses them, naming file and key.
TEST(ContentCheck, MemorizationSettingsAreCheckedAsThePlayerReadsThem) {
  struct Case {
    const char* lines;
    // An empty complaint means the lines must pass with no problem at all.
    const char* complaint;  // "" for none
  };
  for (const Case& c : {Case{"VerseRepeat=3\nVersePauseMs=60000\n", ""},
                        Case{"VerseRepeat=0\n", "VerseRepeat must be a whole number from 1 to 99, not \"0\""},
                        Case{"VersePauseMs=1m\n", "VersePauseMs must be a whole number from 0 to 60000, not \"1m\""}}) {
    SCOPED_TRACE(c.lines);
    TempFolder folder;
    TContentSet().Write(folder.Path(), kPassword);
    // Appended after the settings that Write put in Lumaqi.conf, including the archive password,
    // so the archive still opens.
    std::ofstream(folder.Path() / "Lumaqi.conf", std::ios::app) << c.lines;
    const auto problems = Check(folder.Path());
    if (*c.complaint == '\0') {
      EXPECT_EQ(Joined(problems), "");
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    // Only the file prefix and the message itself are checked. Any other text around them in the
    // problem is free.
    EXPECT_NE(problems[0].find("Lumaqi.conf: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.complaint), std::string::npos) << problems[0];
  }
}

// The decoders' own reasons follow "does not decode: "; only the prefix is ours.
TEST(ContentCheck, FilesThatDoNotDecodeAreNamed) {
  TempFolder folder;
  TContentSet content;
  // The text starts with the "BM" signature of a bitmap but carries nothing after it, so the
  // picture decoder must fail on it.
  content.entries["Stop.bmp"] = Text("BM but nothing else");
  fs::create_directories(folder.Path() / "audio");
  // The bad audio file is written straight into the folder, beside the archive, where segments
  // look for audio.
  WriteFile((folder.Path() / "audio/bad.mp3").string(), Text("not audio at all"));
  content.segments[7] = "audio/bad.mp3;100;600";
  content.Write(folder.Path(), kPassword);
  const auto problems = Check(folder.Path());
  // The picture problem is expected first and the audio problem second.
  ASSERT_EQ(problems.size(), 2u) << Joined(problems);
  EXPECT_TRUE(problems[0].starts_with("Stop.bmp: does not decode: ")) << problems[0];
  EXPECT_TRUE(problems[1].starts_with("Segment.qtx line 8: audio file audio/bad.mp3 does not decode: ")) << problems[1];
}

TEST(ContentCheck, ArchiveThatDoesNotOpenStopsTheCheck) {
  TempFolder folder;
  TContentSet().Write(folder.Path(), kPassword);
  // A wrong password, an empty password and a folder with no archive each give exactly one line.
  // The check goes no further than that line.
  EXPECT_EQ(Joined(Check(folder.Path(), "another")),
            "Lumaqi.uxiv: cannot be opened: damaged, or not made with the configured password\n");
  EXPECT_EQ(Joined(Check(folder.Path(), "")),
            "Lumaqi.uxiv: no archive password is configured (ArchivePassword in Lumaqi.conf)\n");
  EXPECT_EQ(Joined(Check(folder.Path() / "nowhere")),
            "Lumaqi.uxiv: not found in " + (folder.Path() / "nowhere").string() + "\n");
}

// The program itself: exit code, output, and the password taken from Lumaqi.conf.
TCommandRun RunChecker(const fs::path& folder) {
  // The folder is wrapped in single quotes so the shell takes it as one argument. 2>&1 merges
  // standard error into the captured output.
  return RunCommand(std::string(LUMAQI_TEST_BIN_DIR) + "/lumaqi-check '" + folder.string() + "' 2>&1");
}

TEST(LumaqiCheckProgram, ReportsProblemsLineByLineAndFails) {
  TempFolder folder;
  TContentSet content;
  content.entries.erase("Skin.qtx");
  content.segments[570] = "audio/verse.wav;100;9000";
  content.Write(folder.Path(), kPassword);
  const TCommandRun run = RunChecker(folder.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Skin.qtx: missing from Lumaqi.uxiv\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Segment.qtx line 571: end 9000 lies past the end of audio/verse.wav (2000 ms)\n"),
            std::string::npos)
      << run.output;
  // Checks that the password written into Lumaqi.conf never appears in the printed report.
  EXPECT_EQ(run.output.find(kPassword), std::string::npos) << "the password must never be printed";
}

// --tajweed lists the spans of every verse, a surah or one verse; a verse the archive
// does not carry is refused.
TEST(LumaqiCheckProgram, ListsTheTajweedSpansOfTheVersesAsked) {
  TempFolder folder;
  TContentSet content;
  SetTajweed(content, "/-,- 0-1:hamzat_wasl,1-2:madd_2/hamzat_wasl,madd_2 /-,-");
  content.Write(folder.Path(), kPassword);
  // Each output row is the verse, the word number counted from 1, the span's start and end, and
  // the rule, separated by tabs. Only the last verse has spans, so the whole archive, surah 114
  // and verse 114:6 all give the same rows, while 114:5 and surah 1 give none.
  const std::string last = "114:6\t2\t0\t1\thamzat_wasl\n114:6\t2\t1\t2\tmadd_2\n";
  const struct {
    const char* selection;
    int exitCode;
    std::string output;
  } cases[] = {
      {"", 0, last},
      {"114", 0, last},
      {"114:6", 0, last},
      {"114:5", 0, ""},
      {"1", 0, ""},
      {"2", 1, "lumaqi-check: surah 2 is not carried (1 and 78 to 114 are)\n"},
      {"114:7", 1, "lumaqi-check: surah 114 has no verse 7\n"},
      {"78:x", 1, "lumaqi-check: \"78:x\" is no surah (S) or verse (S:V)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    const TCommandRun run = RunCommand(std::string(LUMAQI_TEST_BIN_DIR) + "/lumaqi-check --tajweed " + c.selection +
                                       " '" + folder.Path().string() + "' 2>&1");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.output);
  }
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    // Linearises an sRGB channel scaled to 0..1, using the 0.03928 threshold from WCAG.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const auto [dark, light] = std::minmax({Luminance(a), Luminance(b)});
  // minmax makes the order of the arguments irrelevant. Ratios run from 1 to 21: black on white
  // gives (1 + 0.05) / (0 + 0.05) = 21.
  return (light + 0.05) / (dark + 0.05);
}

// The default skin's tajweed colours read on the page: at least 3:1 against the
// parchment behind the text and against its darker edge.
TEST(DefaultSkin, TajweedColoursStandOutFromThePage) {
  TStringList skin;
  skin.LoadFromBytes(TContentSet().entries.at("Skin.qtx"));
  // Rule numbers run from 1 to TajweedRuleCount. Each rule's colour key is looked up in the
  // default skin.
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    const std::string key = TTajweedLook::ColourKey(TajweedRuleAt(number));
    SCOPED_TRACE(key);
    // StrToInt takes the skin's value as written, and the R, G and B channels are then taken out
    // of the TColor for the Qt colour.
    const TColor colour = StrToInt(skin.Values(key));
    const QColor rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    EXPECT_GE(Contrast(rgb, palette::kParchment), 3.0);
    EXPECT_GE(Contrast(rgb, palette::kParchmentEdge), 3.0);
  }
}

TEST(LumaqiCheckProgram, DefaultContentPasses) {
  const fs::path bin(LUMAQI_TEST_BIN_DIR);
  // Skips the test instead of failing it when the build made no default archive in the test binary
  // folder.
  if (!fs::exists(bin / "Lumaqi.uxiv")) GTEST_SKIP() << "the default content is not built";
  const TCommandRun run = RunChecker(bin);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // A clean run ends with a line finishing in ": no problems".
  EXPECT_NE(run.output.find(": no problems\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace lumaqi::test
