// lumaqi-import on one gapless file per surah with the web platforms' chapter
// timings: the forms they come in, and the ways published data goes wrong.
#include <gtest/gtest.h>

#include "tests/import/ImportFixture.h"

namespace lumaqi::test {
namespace {

// The first verse of every surah starts here, so the verse v of a surah starts at 200 + (v - 1) *
// 500 ms.
constexpr int kLeadInMs = 200;  // before the first verse of every file, never played
// Silence after the last verse; it leaves room for the cases that let a verse run up to 50 ms past
// its own end, e.g. 078.wav ends at 20300 while 78:40 ends at 20200.
constexpr int kTailMs = 100;

// Surah s's file: the lead-in, then 500 ms per verse.
int SurahLengthMs(int surah) { return kLeadInMs + SurahVerseCount[surah - 1] * kVerseMs + kTailMs; }

// One verse's entry of the chapter timings, as a test may change it.
struct TStamp {
  // The surah and verse are written into verse_key, so a tweak can put a key of another surah into
  // a chapter.
  int surah = 0;
  int verse = 0;
  // From and to are kept as text, so a test can write fractions or any other value into the JSON.
  std::string from;
  std::string to;
  std::string segments;  // the JSON list, or "" to leave the key out
  // An omitted stamp is left out of the file entirely.
  bool omitted = false;
};
using TTweak = std::function<void(TStamp&)>;

// Three words of 150, 150 and 200 ms per verse.
TStamp PublishedStamp(int surah, int verse) {
  // For 78:40 this gives 200 + 39 * 500 = 19700, and to is 20200.
  const int from = kLeadInMs + (verse - 1) * kVerseMs;
  // Word times are offsets from the verse start; for 1:1 the three segments are [1, 200, 350], [2,
  // 350, 500] and [3, 500, 700].
  const auto segment = [&](int word, int start, int end) {
    return "[" + std::to_string(word) + ", " + std::to_string(from + start) + ", " + std::to_string(from + end) + "]";
  };
  return {surah, verse, std::to_string(from), std::to_string(from + kVerseMs),
          "[" + segment(1, 0, 150) + ", " + segment(2, 150, 300) + ", " + segment(3, 300, 500) + "]"};
}

// The file object of one surah; published inside {"audio_file": ...}, or bare in
// a list of a reciter's files.
std::string ChapterFile(int surah, const TTweak& tweak) {
  std::string stamps;
  // One stamp per verse of the surah; SurahVerseCount is indexed from 0, hence surah - 1.
  for (int verse = 1; verse <= SurahVerseCount[surah - 1]; ++verse) {
    TStamp stamp = PublishedStamp(surah, verse);
    // The tweak sees each stamp of the file in turn and may change any field.
    if (tweak) tweak(stamp);
    if (stamp.omitted) continue;
    // The segments key is only written when the text is non-empty; duration stays 500 whatever the
    // tweak did to from and to.
    stamps += std::string(stamps.empty() ? "" : ", ") + "{\"verse_key\": \"" + std::to_string(stamp.surah) + ":"
              + std::to_string(stamp.verse) + "\", \"timestamp_from\": " + stamp.from + ", \"timestamp_to\": " + stamp.to
              + ", \"duration\": 500" + (stamp.segments.empty() ? "" : ", \"segments\": " + stamp.segments) + "}";
  }
  // Only chapter_id varies between files; id and format are the same in each.
  return "{\"id\": 9, \"chapter_id\": " + std::to_string(surah) + ", \"format\": \"wav\", \"timestamps\": [" + stamps
         + "]}";
}

std::string ChapterObject(int surah, const TTweak& tweak) {
  return "{\"audio_file\": " + ChapterFile(surah, tweak) + "}";
}

std::vector<int> CarriedSurahs() {
  // Surah 1 and every surah from 78 on are the ones carried; the tests expect 38 files from this
  // list.
  std::vector<int> surahs{1};
  for (int surah = 78; surah <= SurahCount; ++surah) surahs.push_back(surah);
  return surahs;
}

std::string ChapterList(const std::vector<int>& surahs, const TTweak& tweak) {
  std::string list;
  // The first object opens the list and each later one is preceded by a comma.
  for (int surah : surahs) list += (list.empty() ? "[" : ", ") + ChapterObject(surah, tweak);
  return list + "]";
}

// How the timings are published: one object per file in a folder, a list in one
// file, the list wrapped in {"audio_files": ...}, the bare file objects in
// {"audio_files": ...}, or a folder mixing them.
enum class TForm { ObjectPerFile, List, WrappedList, BareFiles, MixedFolder };

class ChapterImport : public Import {
 public:
  void SetUp() override {
    Import::SetUp();
    fs::create_directory(Surahs());
    // Each carried surah gets a tone file named with three digits, e.g. 078.wav, lasting
    // SurahLengthMs, so that timings can be checked against the real length.
    for (int surah : CarriedSurahs()) WriteTone(Surahs() / (ZeroPadded(surah, 3) + ".wav"), SurahLengthMs(surah));
  }

  fs::path Surahs() const { return root.Path() / "surahs"; }
  fs::path TimingsFolder() const { return root.Path() / "timings"; }

  void WriteChapterTimings(TForm form, const TTweak& tweak = {}) {
    const std::vector<int> surahs = CarriedSurahs();
    const auto write = [&](const std::string& name, const std::string& json) {
      WriteFile((TimingsFolder() / name).string(), Text(json));
    };
    // create_directory reports an existing folder without an error, so this can run again in one
    // test, as the loop over form cases does.
    fs::create_directory(TimingsFolder());
    switch (form) {
      case TForm::ObjectPerFile:
        for (int surah : surahs) write(std::to_string(surah) + ".json", ChapterObject(surah, tweak));
        break;
      case TForm::List:
        write("all.json", ChapterList(surahs, tweak));
        break;
      case TForm::WrappedList:
        write("all.json", "{\"audio_files\": " + ChapterList(surahs, tweak) + "}");
        break;
      case TForm::BareFiles: {
        std::string files;
        for (int surah : surahs) files += (files.empty() ? "" : ", ") + ChapterFile(surah, tweak);
        write("all.json", "{\"audio_files\": [" + files + "]}");
        break;
      }
      case TForm::MixedFolder:
        // Surah 1 is a lone object, surahs[1..19] (78 to 96) a plain list and the rest a wrapped
        // list; readme.txt is not JSON and must be passed over without a note.
        write("a.json", ChapterObject(1, tweak));
        write("b.json", ChapterList({surahs.begin() + 1, surahs.begin() + 20}, tweak));
        write("c.json", "{\"audio_files\": " + ChapterList({surahs.begin() + 20, surahs.end()}, tweak) + "}");
        write("readme.txt", "not timings");
        break;
    }
  }

  TImportSettings ChapterSettings(TForm form) const {
    TImportSettings settings = Settings();
    settings.audioFolder = Surahs();
    // Only the two folder forms give the folder; the three single-file forms point at all.json.
    const bool oneFile = form != TForm::ObjectPerFile && form != TForm::MixedFolder;
    settings.timings = {oneFile ? TimingsFolder() / "all.json" : TimingsFolder()};
    return settings;
  }

  TImportResult RunChapters(TForm form) { return TRecitationImport(ChapterSettings(form)).Run(); }
};

class ChapterForms : public ChapterImport, public testing::WithParamInterface<TForm> {};

TEST_P(ChapterForms, TimeEveryWordAndLeaveTheLeadInUnplayed) {
  WriteChapterTimings(GetParam());
  const TImportResult result = RunChapters(GetParam());
  EXPECT_EQ(Notes(result.report), "");
  ASSERT_TRUE(result.written);
  // 38 files: surah 1 and surahs 78 to 114.
  EXPECT_EQ(result.report.filesUsed, 38);
  EXPECT_TRUE(result.report.perSurahFiles);
  EXPECT_EQ(result.report.versesTimed, CarriedVerseCount);

  const auto segments = OutputSegments();
  // One output line per carried verse, none skipped.
  ASSERT_EQ(segments.size(), std::size_t(CarriedVerseCount));
  // The opening formula is 1:1 from its surah's file, after the lead-in.
  EXPECT_EQ(segments[0], "recitation/001.wav;200;700;0;0;200;350;1;1;350;500;2;2;500;700");
  // Index kSignVerse is 78:1, so this is 78:2 at 700..1200 ms; each segment gives the word range
  // counted from 0, then its start and end.
  EXPECT_EQ(segments[kSignVerse + 1], "recitation/078.wav;700;1200;0;0;700;850;1;1;850;1000;2;2;1000;1200");
  // The last line, 114:6, starts at 200 + 5 * 500 = 2700 ms.
  EXPECT_EQ(segments[570], "recitation/114.wav;2700;3200;0;0;2700;2850;1;1;2850;3000;2;2;3000;3200");
  EXPECT_EQ(Names(Program() / "recitation").size(), 38u);
  EXPECT_EQ(CheckOutput(), "");
}

const char* FormName(TForm form) {
  const char* const names[] = {"ObjectPerFile", "List", "WrappedList", "BareFiles", "MixedFolder"};
  // The names are in enum order; the index relies on the values running 0 to 4.
  return names[static_cast<int>(form)];
}

// Lets gtest print the parameter by name in failure messages.
void PrintTo(TForm form, std::ostream* out) { *out << FormName(form); }

INSTANTIATE_TEST_SUITE_P(Published, ChapterForms,
                         testing::Values(TForm::ObjectPerFile, TForm::List, TForm::WrappedList, TForm::BareFiles,
                                         TForm::MixedFolder),
                         [](const auto& info) { return std::string(FormName(info.param)); });

// One verse's published entry changed; the import mends it (note) or refuses (error).
struct TChapterCase {
  // Also the test name, through the name generator below.
  const char* name;
  TTweak tweak;
  // A refused import reports exactly this error; "{timings}" stands for the path of all.json,
  // which differs per run.
  std::string error;  // the one error, or "" when the import goes through
  std::string note;   // what it noted then
  std::string line;   // the segment line of 78:40 (verse index 46) then, or ""
};

void PrintTo(const TChapterCase& c, std::ostream* out) { *out << c.name; }

class ChapterCases : public ChapterImport, public testing::WithParamInterface<TChapterCase> {};

TEST_P(ChapterCases, AreMendedOrRefusedNamingTheVerse) {
  const TChapterCase& c = GetParam();
  // An earlier import is written first, so that a refused import can be shown to leave it as it
  // was.
  WriteEarlierImport();
  WriteChapterTimings(TForm::List, c.tweak);
  const TImportResult result = RunChapters(TForm::List);
  if (!c.error.empty()) {
    EXPECT_EQ(Joined(result.report.errors),
              Replaced(c.error, "{timings}", (TimingsFolder() / "all.json").string()) + "\n");
    EXPECT_FALSE(result.written);
    ExpectEarlierImportUntouched();
    return;
  }
  EXPECT_EQ(Notes(result.report), c.note.empty() ? "" : c.note + "\n");
  ASSERT_TRUE(result.written);
  if (!c.line.empty()) {
    // kSignVerse is 78:1, so kSignVerse + 39 is 78:40.
    EXPECT_EQ(OutputSegments()[kSignVerse + 39], c.line);
  }
  EXPECT_EQ(CheckOutput(), "");
}

TTweak At(int surah, int verse, std::function<void(TStamp&)> change) {
  // Captures by value, so the tweak stays valid after At returns; every other stamp passes
  // unchanged.
  return [=](TStamp& stamp) {
    if (stamp.surah == surah && stamp.verse == verse) change(stamp);
  };
}

TTweak Both(TTweak first, TTweak second) {
  return [=](TStamp& stamp) {
    // The second tweak runs after the first and wins where both set the same field.
    first(stamp);
    second(stamp);
  };
}

// 78:39 lies at 19200..19700; its last word ends at 19600 here, leaving 100 ms before 78:40.
TTweak EarlyLastWordBefore40() {
  return At(78, 39, [](TStamp& s) { s.segments = "[[1, 19200, 19350], [2, 19350, 19500], [3, 19500, 19600]]"; });
}

// 078.wav lasts 200 + 40 * 500 + 100 = 20300 ms; 78:40 lies at 19700..20200.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterCases,
    testing::Values(
        TChapterCase{"EndOverByUpTo50MsIsClamped",
                     At(78, 40, [](TStamp& s) { s.to = "20350"; s.segments = "[[1, 19700, 20000], [3, 20000, 20340]]"; }),
                     "", "78:40: ends at 20350 ms, 50 ms past the end of 078.wav (20300 ms)",
                     "recitation/078.wav;19700;20300;0;0;19700;20000;2;2;20000;20300"},
        TChapterCase{"EndOverByMoreIsRefused", At(78, 39, [](TStamp& s) { s.to = "20351"; }),
                     "78:39: ends at 20351 ms, 51 ms past the end of 078.wav (20300 ms); up to 50 ms over is taken "
                     "as the end",
                     "", ""},
        TChapterCase{"LastVerseEndingFarPastItsFileEndsWithIt",
                     At(78, 40, [](TStamp& s) { s.to = "25000"; s.segments = "[[1, 19700, 20000], [3, 20000, 24000]]"; }),
                     "", "78:40: ends at 25000 ms, 4700 ms past the end of 078.wav (20300 ms)",
                     "recitation/078.wav;19700;20300;0;0;19700;20000;2;2;20000;20300"},
        TChapterCase{"StartPastTheEndIsRefused", At(78, 40, [](TStamp& s) { s.from = "20300"; s.to = "20320"; }),
                     "78:40: starts at 20300 ms, past the end of 078.wav (20300 ms)", "", ""},
        TChapterCase{"EndBeforeStartIsRefused", At(78, 40, [](TStamp& s) { s.to = "19000"; }),
                     "78:40: timestamp_from 19700 is not before timestamp_to 19000 in {timings}", "", ""},
        TChapterCase{"EndAtStartIsRefused", At(78, 40, [](TStamp& s) { s.to = s.from; }),
                     "78:40: timestamp_from 19700 is not before timestamp_to 19700 in {timings}", "", ""},
        TChapterCase{"VerseMissingIsRefused", At(78, 40, [](TStamp& s) { s.omitted = true; }),
                     "78:40: not in the timings; where it lies in 078.wav is unknown", "", ""},
        TChapterCase{"SurahMissingIsOneLine", [](TStamp& s) { s.omitted = s.surah == 80; },
                     "surah 80: not in the timings; where it lies in 080.wav is unknown", "", ""},
        TChapterCase{"WordPastTheVerseGivesOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[1, 19700, 19900], [4, 19900, 20200]]"; }),
                     "", "78:40: segment 2 (words 4..4, 19900..20200 ms) numbers words past the verse's 3",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"NoSegmentsGivesOneSegment", At(78, 40, [](TStamp& s) { s.segments = ""; }), "",
                     "78:40: no segments in the timings", "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"MalformedSegmentGivesOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[1, 19700, \"end\"]]"; }), "",
                     "78:40: segment 1 is not [word_position, start, end] in numbers",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"PlaceholderSegmentsAreNoSegments",
                     At(78, 40, [](TStamp& s) { s.segments = "[[1, 19700, 19900], [0]]"; }), "",
                     "78:40: no segments in the timings", "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"FloatTimesAreRounded",
                     At(78, 40,
                        [](TStamp& s) {
                          // Times are rounded to the nearest ms: 19700.4 gives 19700, 20199.5
                          // gives 20200, 19899.7 gives 19900 and 20050.2 gives 20050.
                          s.from = "19700.4";
                          s.to = "20199.5";
                          // The word position 1.0 is also taken as word 1.
                          s.segments = "[[1.0, 19700.0, 19899.7], [2, 19899.7, 20050.2], [3, 20050.2, 20199.5]]";
                        }),
                     "", "", "recitation/078.wav;19700;20200;0;0;19700;19900;1;1;19900;20050;2;2;20050;20200"},
        TChapterCase{"EarlyFirstWordStartsWithItsVerse",
                     Both(EarlyLastWordBefore40(),
                          At(78, 40, [](TStamp& s) { s.segments = "[[1, 19650, 19850], [3, 19850, 20200]]"; })),
                     "", "78:40: first word starts at 19650 ms, 50 ms before the verse",
                     "recitation/078.wav;19700;20200;0;0;19700;19850;2;2;19850;20200"},
        TChapterCase{"FirstWordIntoThePreviousWordsGivesOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[1, 19650, 19850], [3, 19850, 20200]]"; }), "",
                     "78:40: segment 1 (words 1..1, 19650..19850 ms) lies outside the verse's 19700..20200 ms",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"FirstWordFarTooEarlyGivesOneSegment",
                     Both(At(78, 39, [](TStamp& s) { s.segments = "[[1, 19200, 19300]]"; }),
                          At(78, 40, [](TStamp& s) { s.segments = "[[1, 19399, 19850], [3, 19850, 20200]]"; })),
                     "", "78:40: segment 1 (words 1..1, 19399..19850 ms) lies outside the verse's 19700..20200 ms",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"BackwardsSegmentsGiveOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[2, 19700, 19900], [1, 19900, 20200]]"; }), "",
                     "78:40: segment 2 (words 1..1, 19900..20200 ms) overlaps or precedes the segment before it",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"WordPositionAtTheBottomOfTheIntRangeGivesOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[-2147483648, 19700, 19900]]"; }), "",
                     "78:40: segment 1 has word position -2147483648; positions count from 1",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"},
        TChapterCase{"OverlapWithTheVerseBeforeIsRefused", At(78, 40, [](TStamp& s) { s.from = "19649"; }),
                     "78:40: starts at 19649 ms, before 78:39 ends at 19700 ms; verses of a surah must not overlap",
                     "", ""},
        TChapterCase{"OverlapOfUpTo50MsIsForgiven",
                     At(78, 40, [](TStamp& s) { s.from = "19650"; }), "", "",
                     "recitation/078.wav;19650;20200;0;0;19700;19850;1;1;19850;20000;2;2;20000;20200"},
        TChapterCase{"SegmentBeforeTheVerseGivesOneSegment",
                     At(78, 40, [](TStamp& s) { s.segments = "[[1, 19600, 19900]]"; }), "",
                     "78:40: segment 1 (words 1..1, 19600..19900 ms) lies outside the verse's 19700..20200 ms",
                     "recitation/078.wav;19700;20200;0;2;19700;20200"}),
    [](const auto& info) { return std::string(info.param.name); });

// A verse of another surah inside a chapter's timings is a file that cannot be
// trusted: the whole import is refused, as for any malformed timings.
TEST_F(ChapterImport, AVerseOfAnotherSurahInAChapterIsRefused) {
  WriteEarlierImport();
  // 78:40 is given the key 79:5 while the file stays chapter 78.
  WriteChapterTimings(TForm::List, At(78, 40, [](TStamp& s) {
                        s.surah = 79;
                        s.verse = 5;
                      }));
  // This refusal comes as an exception, not as an entry in report.errors as in the cases above.
  try {
    RunChapters(TForm::List);
    ADD_FAILURE() << "the import went through";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()),
              (TimingsFolder() / "all.json").string() + ": entry 2, timestamp 40: verse_key 79:5 lies outside chapter 78");
  }
  // Even the thrown refusal must leave the earlier import untouched.
  ExpectEarlierImportUntouched();
}

// The form of the files and of the timings must agree; neither is guessed at.
TEST_F(ChapterImport, RefusesFormsThatDoNotGoTogether) {
  // Each case changes the test's files or the settings before one run, and names the error
  // expected.
  struct TCase {
    const char* name;
    std::function<void(ChapterImport&, TImportSettings&)> setUp;
    std::string error;
  };
  const TCase cases[] = {
      {"files of both forms",
       [](ChapterImport& t, TImportSettings&) { fs::copy_file(t.Verses() / "078001.wav", t.Surahs() / "078001.wav"); },
       "the audio folder mixes files per verse (078001.wav) and per surah (001.wav); keep one form"},
      {"files per surah without timings", [](ChapterImport&, TImportSettings& s) { s.timings.clear(); },
       "the audio folder holds one file per surah: give where each verse lies in it with --timings"},
      {"files per surah with timings per verse",
       [](ChapterImport& t, TImportSettings& s) {
         // Puts a timings file of the per-verse form in place of the chapter timings.
         t.WriteTimings(Timings(78, 1, "[]"));
         s.timings = {t.TimingsFile()};
       },
       "{timings}: timings per verse file ({\"surah\": ...}), but the audio folder holds one file per surah; give "
       "timings of the other form"},
      {"files per verse with chapter timings",
       [](ChapterImport& t, TImportSettings& s) { s.audioFolder = t.Verses(); },
       "{chapters}: timings per surah file ({\"audio_file\": ...}), but the audio folder holds one file per verse; "
       "give timings of the other form"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The chapter timings and settings are built afresh for each case, so no case depends on one
    // before it.
    WriteChapterTimings(TForm::List);
    TImportSettings settings = ChapterSettings(TForm::List);
    c.setUp(*this, settings);
    const TImportResult result = TRecitationImport(settings).Run();
    EXPECT_EQ(Joined(result.report.errors),
              Replaced(Replaced(c.error, "{timings}", TimingsFile().string()), "{chapters}",
                       (TimingsFolder() / "all.json").string())
                  + "\n");
    EXPECT_FALSE(result.written);
    // Removes the verse file the first case copied in; remove returns false without throwing when
    // it is absent.
    fs::remove(Surahs() / "078001.wav");
  }
}

// As a download installs a reciter whose server has no file for some surahs:
// the others keep their timings, the missing ones have empty lines.
TEST_F(ChapterImport, InstallsTheSurahsThereAreWithTheirTimings) {
  // Surah 80 lacks both timings and file, surah 1 only its file, and both must count as missing.
  WriteChapterTimings(TForm::List, [](TStamp& s) { s.omitted = s.surah == 80; });
  fs::remove(Surahs() / "001.wav");
  fs::remove(Surahs() / "080.wav");
  TImportSettings settings = ChapterSettings(TForm::List);
  // With no output archive the import installs into the user data folder under the given name, and
  // writtenTo says where.
  settings.outArchive.clear();
  settings.recitationName = "Part";
  settings.userDataFolder = (root.Path() / "data").string() + "/";
  const TImportResult result = TRecitationImport(settings).Run();
  ASSERT_TRUE(result.written) << Joined(result.report.errors);
  EXPECT_EQ(Notes(result.report), "");
  EXPECT_EQ(result.report.missingSurahs, (std::vector<int>{1, 80}));
  // The 7 and the 42 subtracted are the verses of the two missing surahs.
  EXPECT_EQ(result.report.versesTimed, CarriedVerseCount - 7 - 42);

  TStringList lines;
  lines.LoadFromBytes(ReadFile((result.writtenTo / "Segment.qtx").string()));
  // Missing surahs keep their lines, empty, so that every line still stands for the same verse.
  ASSERT_EQ(lines.Count(), CarriedVerseCount);
  EXPECT_EQ(lines[0], "");
  // An installed recitation names its files under audio/ rather than recitation/.
  EXPECT_EQ(lines[kSignVerse], "audio/078.wav;200;700;0;0;200;350;1;1;350;500;2;2;500;700");
  EXPECT_EQ(lines[SurahFirstVerse[79]], "");
}

// A file that names a surah the player does not carry is only left out.
TEST_F(ChapterImport, SummaryCountsFilesAndVersesInAFewLines) {
  // 78:40 ends 20 ms past 078.wav and has no segments, so it is both clamped and given one
  // segment.
  WriteChapterTimings(TForm::List, At(78, 40, [](TStamp& s) { s.to = "20320"; s.segments = ""; }));
  // 002.wav and 003.wav name surahs that are not carried; bismillah.wav and cover.jpg do not match
  // the naming, cover.jpg also not by its extension.
  for (const char* extra : {"002.wav", "bismillah.wav", "cover.jpg", "003.wav"}) WriteTone(Surahs() / extra, 50);
  const TImportResult result = RunChapters(TForm::List);
  ASSERT_TRUE(result.written);
  // Without detail each group gives a count and up to three names in sorted order, with the rest
  // counted as "and 1 more".
  EXPECT_EQ(Joined(result.report.SummaryLines(false)),
            "  files used: 38, one per surah\n"
            "  files ignored: 4 (002.wav, 003.wav, bismillah.wav and 1 more)\n"
            "  verses timed: 570 of 571\n"
            "  verses given one segment: 1 (78:40)\n"
            "  ends clamped: 1 (78:40)\n");
  // With detail each ignored file and each noted verse also gets a line of its reason.
  EXPECT_EQ(Joined(result.report.SummaryLines(true)),
            "  files used: 38, one per surah\n"
            "  files ignored: 4 (002.wav, 003.wav, bismillah.wav and 1 more)\n"
            "    002.wav: surah 2 is not carried by the player\n"
            "    003.wav: surah 3 is not carried by the player\n"
            "    bismillah.wav: not an audio file named S.ext or SSS.ext after a surah\n"
            "    cover.jpg: not an audio file named S.ext or SSS.ext after a surah\n"
            "  verses timed: 570 of 571\n"
            "  verses given one segment: 1 (78:40)\n"
            "    78:40: no segments in the timings\n"
            "  ends clamped: 1 (78:40)\n");
}

}  // namespace
}  // namespace lumaqi::test
