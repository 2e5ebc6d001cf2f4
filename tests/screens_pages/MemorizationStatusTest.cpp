// The main window's line on the memorization aids in force, over fixed texts.
#include <gtest/gtest.h>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "screens/MemorizationStatus.h"
#include "tests/screens_pages/PageFixture.h"

namespace lumaqi {
namespace {

using MemorizationStatusTest = test::ContentTest;

// Default settings yield an empty line even while reciting, so the line names only the aids that
// differ from their defaults. With no progress, a count shows as the planned total. With progress,
// it shows as done/total. In the last case, progress {2, 1} gives "Repeat 2/3" and "pass 1/2", so
// the first field counts verse repeats and the second counts range passes.
TEST_F(MemorizationStatusTest, NamesEachAidInForceWithItsCountsWhileReciting) {
  // LanguageStrings is shared by the whole program, so the guard puts its items back after this
  // test.
  test::TListRestorer restore(LanguageStrings);
  // Each override goes ahead of the stored entries, so the status text is built from these fixed
  // patterns whatever language is loaded.
  for (const auto& [key, text] : {std::pair{"Status.Repeat", "Repeat %1"}, {"Status.Range", "Range %1"},
                                  {"Status.Pass", "pass %1"}, {"Status.Endless", "endless"},
                                  {"Status.Pause", "Pause %1"}, {"Memorize.Seconds", "s"}, {"Memorize.Verse", "verse"}})
    test::OverrideValue(LanguageStrings, key, text);
  // SurahFirstVerse is indexed from 0 here, so entry 77 is the first verse of surah 78.
  const TVerseRange range{SurahFirstVerse[77] + 2, SurahFirstVerse[77] + 4};  // 78:3-5
  // Each case starts from default-constructed settings and changes only the fields its lambda
  // sets.
  const auto with = [](auto change) {
    TMemorizationSettings settings;
    change(settings);
    return settings;
  };
  struct Case {
    TMemorizationSettings settings;
    std::optional<TMemorizationProgress> progress;
    const char* status;  // Windows-1252
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{}, TMemorizationProgress{1, 1}, ""},
      {with([](auto& s) { s.VerseRepeat = 3; }), {}, "Repeat \xD7" "3"},
      {with([](auto& s) { s.VerseRepeat = 3; }), TMemorizationProgress{2, 1}, "Repeat 2/3"},
      {with([&](auto& s) { s.Range = range; }), TMemorizationProgress{1, 1}, "Range 78:3\x96" "5"},
      {with([&](auto& s) { s.Range = range, s.RangeRepeat = 2; }), {}, "Range 78:3\x96" "5 \xD7" "2"},
      {with([&](auto& s) { s.Range = range, s.RangeRepeat = 2; }), TMemorizationProgress{1, 2}, "Range 78:3\x96" "5, pass 2/2"},
      {with([&](auto& s) { s.Range = range, s.RangeRepeat = kEndlessRangeRepeat; }), {}, "Range 78:3\x96" "5, endless"},
      {with([](auto& s) { s.VersePauseMs = 1500; }), {}, "Pause 1.5 s"},
      {with([](auto& s) { s.PauseAsVerse = true; }), {}, "Pause = verse"},
      {with([](auto& s) { s.Speed = 0.75; }), {}, "0.75\xD7"},
      {with([&](auto& s) { s.VerseRepeat = 3, s.Range = range, s.RangeRepeat = 2, s.VersePauseMs = 2000, s.Speed = 1.5; }),
       TMemorizationProgress{2, 1}, "Repeat 2/3 \xB7 Range 78:3\x96" "5, pass 1/2 \xB7 Pause 2 s \xB7 1.5\xD7"},
  };
  // A missing progress value is the not-reciting case and selects the planned-count wording.
  for (const Case& c : cases) EXPECT_EQ(MemorizationStatus(c.settings, c.progress), c.status);
}

}  // namespace
}  // namespace lumaqi
