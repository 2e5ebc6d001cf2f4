/*
 * Checks a program folder's encrypted content archive entry by entry and collects a readable line
 * for each problem instead of stopping at the first one. OpenArchive starts every run: it clears
 * the problem list and opens the archive with the password. Run then checks settings, text
 * entries, language keys, skin keys, pictures sized from the skin, and the segment table, whose
 * audio files are decoded once each and cached by name. RunRecitation checks an installed
 * recitation folder's segment table against the archive's Arabic text. TajweedSpans lists the
 * recitation-rule spans of a selection and throws on any problem.
 */
#include "tools/lumaqi-check/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>

#include "controls/LibGraph.h"
#include "core/LibStr.h"
#include "core/MemorizationSettings.h"
#include "core/SurahText.h"
#include "core/UGlobal.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "platform/base/SmallFile.h"
#include "platform/base/SysUtils.h"
#include "platform/qt/Bitmap.h"
#include "platform/qt/BmpImage.h"
#include "text/UnizeText.h"
#include "tools/lumaqi-check/SkinKeys.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

const char* const kArchiveName = "Lumaqi.uxiv";
const char* const kTajweedEntry = "Tajweed.qtx";

// "Tajweed.qtx: verse 78:1", for a verse index.
std::string TajweedVerse(int verse) {
  return std::string(kTajweedEntry) + ": verse " + std::to_string(SurahOfVerse(verse)) + ":"
         + std::to_string(VerseInSurah(verse));
}

// Every key the screens read from Language.qtx.
const char* const kLanguageKeys[] = {
    "Main.Title",       "Main.About",         "Main.Exit",          "Main.Show Translation", "Main.Show Arabic",
    "Main.Prev Verse",  "Main.Next Verse",    "Main.Prev Line",     "Main.Next Line",
    "Main.Prev Chapter", "Main.Next Chapter", "Main.Continuous On", "Main.Continuous Off", "Compare.Chapter",
    "Compare.Verses",   "About.About",        "About.Version",      "About.Message1",
    "About.Message2",   "About.OK",
    "Main.Zoom Next Start", "Main.Play", "Main.Pause", "Main.Stop", "Main.Close", "Quran.Page", "Quran.Text",
    "Compare.Page", "Compare.Scroll Up", "Compare.Scroll Down", "Main.Surahs Recited Built In",
    "Recitations.Title", "Recitations.Page", "Recitations.Prev Page", "Recitations.Next Page",
    "Recitations.Download", "Recitations.Cancel", "Recitations.Remove", "Recitations.Confirm Remove",
    "Recitations.Remove Question", "Recitations.Use", "Recitations.In Program", "Recitations.Installed",
    "Recitations.Unusable", "Recitations.In Use", "Recitations.Word Timing", "Recitations.No Word Timing",
    "Recitations.Word Timing Unknown", "Recitations.Installing", "Recitations.Files", "Recitations.Megabytes",
    "Recitations.Downloaded", "Recitations.Download Failed", "Recitations.Download Cancelled",
    "Recitations.Fetching List", "Recitations.List Not Fetched", "About.Credits", "Help.Title", "Help.Page",
    "Help.OK"};

// Only EConvertError means "not a number"; any other exception from StrToInt passes through.
bool IsNumber(const std::string& text) {
  try {
    StrToInt(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// Why a segment table's file name may not be opened, or "" when it names a place inside the folder.
std::string UnsafeReason(const fs::path& folder, const std::string& name, const std::string& title) {
  const fs::path relative(name);
  // The backslash test also refuses a rooted Windows-style name on a system whose path parser does
  // not see it as a root.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() || name.starts_with('\\'))
    return "is absolute; it must be relative to " + title;
  // A ".." that survives normalising climbs above the folder: "a/../../x" normalises to "../x" and
  // is refused, while "a/../x" becomes "x" and passes.
  for (const fs::path& part : relative.lexically_normal())
    if (part == "..") return "leads outside " + title;
  std::error_code error;
  // weakly_canonical follows symbolic links through the parts that exist and appends the rest, so
  // a file that is not there yet still resolves.
  const fs::path base = fs::weakly_canonical(folder, error);
  const fs::path target = fs::weakly_canonical(folder / relative, error);
  if (error) return "cannot be resolved: " + error.message();
  // The resolved target must begin with every component of the resolved folder: folder /p/app and
  // target /q/x part at the first component, so baseEnd stays inside `base`.
  const auto [baseEnd, targetPos] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  if (baseEnd != base.end()) return "leads outside " + title + " through a symbolic link";
  return "";
}

}  // namespace

TContentCheck::TContentCheck(fs::path folder, std::string password)
    : folder_(std::move(folder)), audioFolder_(folder_), password_(std::move(password)) {}

bool TContentCheck::OpenArchive() {
  // Each failure below leaves exactly one problem and returns false, which TajweedSpans relies on
  // when it throws problems_.front().
  problems_.clear();
  const fs::path archivePath = folder_ / kArchiveName;
  if (password_.empty()) {
    Problem(std::string(kArchiveName) + ": no archive password is configured (ArchivePassword in Lumaqi.conf)");
    return false;
  }
  if (!fs::exists(archivePath)) {
    Problem(std::string(kArchiveName) + ": not found in " + folder_.string());
    return false;
  }
  if (!archive_.Open(archivePath.string(), password_)) {
    Problem(std::string(kArchiveName) + ": cannot be opened: damaged, or not made with the configured password");
    return false;
  }
  return true;
}

std::vector<std::string> TContentCheck::Run() {
  // The order matters: CheckTextEntries loads quran_ before CheckSegments counts words, and
  // CheckSkin loads skin_ before CheckPictures reads sizes from it. Later checks still run after
  // earlier ones report problems.
  if (!OpenArchive()) return problems_;
  CheckSettings();
  CheckTextEntries();
  CheckLanguage();
  CheckSkin();
  CheckPictures();
  CheckSegments();
  return problems_;
}

std::vector<std::string> TContentCheck::RunRecitation(const fs::path& recitationFolder) {
  // Set before anything is read, so Summary and the installed test in CheckSegmentTable see the
  // recitation folder. Only the Arabic text is taken from the archive.
  audioFolder_ = recitationFolder;
  if (!OpenArchive()) return problems_;
  ReadQuran();
  try {
    // The description only has to contain "name=" somewhere. A failed read is reported and
    // checking goes on.
    if (ReadSmallFile((recitationFolder / kRecitationDescriptionFile).string(), kSmallFileLimit).find("name=")
        == std::string::npos)
      Problem(std::string(kRecitationDescriptionFile) + ": has no name= line");
  } catch (const Exception& problem) {
    Problem(std::string(kRecitationDescriptionFile) + ": cannot be read: " + problem.what());
  }
  std::string text;
  try {
    // Without a readable segment table there is nothing left to check, so the run ends here.
    text = ReadSmallFile((recitationFolder / kRecitationSegmentFile).string(), kRecitationSegmentLimit);
  } catch (const Exception& problem) {
    Problem(std::string(kRecitationSegmentFile) + ": cannot be read: " + problem.what());
    return problems_;
  }
  if (!IsPlainText(text)) {
    Problem(std::string(kRecitationSegmentFile) + ": not a text table: it holds control characters or binary data");
    return problems_;
  }
  TStringList segments;
  segments.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  CheckSegmentTable(segments);
  return problems_;
}

std::string TContentCheck::Summary() const {
  // The text says "no problems" without looking at problems_. audio_ counts every distinct file
  // name looked up, including those that failed.
  return "lumaqi-check: " + audioFolder_.string() + ": " + std::to_string(archive_.EntryNames().size()) + " entries, "
         + std::to_string(quran_.Count()) + " verses, " + std::to_string(audio_.size())
         + " audio files: no problems";
}

bool TContentCheck::ReadEntry(const std::string& name, std::vector<std::uint8_t>& data) {
  // A missing entry and an entry that fails to read each add one problem and return false.
  if (archive_.IndexOfEntry(name) < 0) {
    Problem(name + ": missing from " + kArchiveName);
    return false;
  }
  try {
    archive_.ReadEntry(data, name);
    return true;
  } catch (const Exception& error) {
    Problem(name + ": " + error.what());
    return false;
  }
}

// The same line counts as the player refuses at start.
void TContentCheck::CheckLineCount(const std::string& name, int count) {
  // An expected count of 0 or less means the entry has no fixed number of lines, so it is not
  // checked.
  const int expected = ExpectedLineCount(name);
  if (expected > 0 && count != expected)
    Problem(name + ": " + std::to_string(count) + " lines, expected " + std::to_string(expected));
}

bool TContentCheck::ReadList(const std::string& name, TStringList& list) {
  std::vector<std::uint8_t> data;
  if (!ReadEntry(name, data)) return false;
  list.LoadFromBytes(data);
  // The line count is checked on every read of an entry.
  CheckLineCount(name, list.Count());
  return true;
}

// The verses' words, which the segment table numbers.
void TContentCheck::ReadQuran() {
  std::vector<std::uint8_t> data;
  // On a failed read quran_ keeps whatever it held before.
  if (!ReadEntry("Quran.qtx", data)) return;
  quran_.LoadFromBytes(data);
  CheckLineCount("Quran.qtx", quran_.Count());
}

void TContentCheck::CheckTextEntries() {
  std::vector<std::uint8_t> data;
  TWideStringList unicode;
  // All four wide entries get a line-count check. Only the Arabic and Unicode texts are kept for
  // the word checks that follow.
  for (const char* wide : {"Quran.qtx", "Uthmani.qtx", "Translation.qtx", "Tafseer.qtx"}) {
    if (!ReadEntry(wide, data)) continue;
    TWideStringList list;
    list.LoadFromBytes(data);
    CheckLineCount(wide, list.Count());
    if (std::string_view(wide) == "Quran.qtx") quran_ = list;
    if (std::string_view(wide) == "Uthmani.qtx") unicode = list;
  }
  ReadQuran();
  // When Uthmani.qtx is missing, `unicode` stays empty and both checks cover no verse.
  CheckUnicodeWords(unicode);
  CheckTajweed(unicode);
  TStringList list;
  // The surah name lists are checked only for their line counts.
  ReadList("Surat.qtx", list);
  ReadList("SuratTrans.qtx", list);
  if (ReadList("Description.qtx", list))
    for (const char* key : {"Description", "Author"})
      if (list.Values(key).empty()) Problem(std::string("Description.qtx: missing or empty key ") + key);
  // The font is only checked for being present and not empty.
  if (ReadEntry("Quran.frs", data) && data.empty()) Problem("Quran.frs: the font file is empty");
}

// Copying and screen readers take recited word k of a verse from word k of its
// Unicode line, so both must have the same words.
void TContentCheck::CheckUnicodeWords(const TWideStringList& unicode) {
  // Verses that only one of the two texts has are skipped here; the line counts were already
  // checked.
  const int verses = std::min(unicode.Count(), quran_.Count());
  std::vector<std::u16string> words;
  for (int verse = 0; verse < verses; ++verse) {
    // For example, a verse with 5 counted words needs exactly 4 Unicode words.
    const int expected = CountedWords(verse) - 1;  // the verse-number mark has no Unicode word
    const int count = SplitWords(words, unicode[verse]);
    if (count != expected)
      Problem("Uthmani.qtx: verse " + std::to_string(SurahOfVerse(verse)) + ":" + std::to_string(VerseInSurah(verse))
              + " has " + std::to_string(count) + " words; the Arabic text of Quran.qtx has " + std::to_string(expected));
  }
}

// The rules of recitation are optional (older archives lack them); present, each verse's
// words must be those of the Unicode text and each word's clusters those of the drawn word.
void TContentCheck::CheckTajweed(const TWideStringList& unicode) {
  // Without the entry there is no problem. If present, ReadList still reports a failed read or a
  // wrong line count.
  if (archive_.IndexOfEntry(kTajweedEntry) < 0) return;
  TStringList lines;
  if (!ReadList(kTajweedEntry, lines)) return;
  const int verses = std::min({lines.Count(), unicode.Count(), quran_.Count()});
  std::vector<std::u16string> unicodeWords;
  std::vector<std::u16string> drawnWords;
  for (int verse = 0; verse < verses; ++verse) {
    const std::string where = TajweedVerse(verse);
    std::vector<TTajweedWord> words;
    try {
      words = ParseTajweedLine(lines[verse]);
    } catch (const Exception& error) {
      Problem(where + ": " + error.what());
      continue;
    }
    SplitWords(unicodeWords, unicode[verse]);
    SplitWords(drawnWords, quran_[verse]);
    // Single-character signs from UnnumberedSignFirst up are dropped from the drawn words, so that
    // all three lists number the same words.
    std::erase_if(drawnWords, [](const std::u16string& w) { return w.size() == 1 && w[0] >= UnnumberedSignFirst; });
    // If any of the three word counts differs, the verse's words cannot be paired, so their spans
    // and clusters are not checked.
    if (words.size() != unicodeWords.size() || words.size() != drawnWords.size()) {
      Problem(where + " has " + std::to_string(words.size()) + " words; the Unicode text has "
              + std::to_string(unicodeWords.size()) + ", the Arabic text " + std::to_string(drawnWords.size()));
      continue;
    }
    for (std::size_t w = 0; w < words.size(); ++w)
      CheckTajweedWord(where + " word " + std::to_string(w + 1), words[w], unicodeWords[w], drawnWords[w]);
  }
}

void TContentCheck::CheckTajweedWord(const std::string& where, const TTajweedWord& word,
                                     const std::u16string& unicode, const std::u16string& drawn) {
  int previousEnd = 0;
  // Spans must come in order and may touch but not overlap: 0-2 followed by 2-5 passes, while 0-2
  // followed by 1-3 is reported. The end must also lie within the Unicode word.
  for (const TTajweedSpan& span : word.Spans) {
    if (span.Start < previousEnd || span.End > static_cast<int>(unicode.size()))
      Problem(where + ": the span " + std::to_string(span.Start) + "-" + std::to_string(span.End)
              + " overlaps another or lies outside the word's " + std::to_string(unicode.size()) + " letters");
    previousEnd = span.End;
  }
  // One cluster rule is needed per UTF-16 unit of the drawn word, since each drawn character is
  // one cluster.
  if (word.Clusters.size() != drawn.size())
    Problem(where + ": " + std::to_string(word.Clusters.size()) + " cluster rules for a word drawn in "
            + std::to_string(drawn.size()) + " clusters");
}

// An empty selection means all verses, "S" means one surah and "S:V" one verse; 0 in surah or
// verse stands for any. Each span becomes "S:V, word, start, end, rule" joined by tabs, with words
// numbered from 1.
std::vector<std::string> TContentCheck::TajweedSpans(const std::string& selection) {
  int surah = 0;
  int verse = 0;
  const std::size_t colon = selection.find(':');
  try {
    if (!selection.empty()) surah = StrToInt(selection.substr(0, colon));
    if (colon != std::string::npos) verse = StrToInt(selection.substr(colon + 1));
  } catch (const EConvertError&) {
    throw Exception("\"" + selection + "\" is no surah (S) or verse (S:V)");
  }
  // The surah is range-checked before SurahVerseCount[surah - 1] is read on the next test.
  if (!selection.empty() && (surah < 1 || surah > SurahCount || !IsCarriedSurah(surah)))
    throw Exception("surah " + std::to_string(surah) + " is not carried (1 and 78 to 114 are)");
  if (colon != std::string::npos && (verse < 1 || verse > SurahVerseCount[surah - 1]))
    throw Exception("surah " + std::to_string(surah) + " has no verse " + std::to_string(verse));
  if (!OpenArchive()) throw Exception(problems_.front());
  TStringList lines;
  // A wrong line count also stops the listing, even though the entry was read.
  if (!ReadList(kTajweedEntry, lines) || !problems_.empty()) throw Exception(problems_.front());
  std::vector<std::string> out;
  for (int index = 0; index < lines.Count(); ++index) {
    const int s = SurahOfVerse(index);
    const int v = VerseInSurah(index);
    if ((surah != 0 && s != surah) || (verse != 0 && v != verse)) continue;
    std::vector<TTajweedWord> words;
    try {
      words = ParseTajweedLine(lines[index]);
    } catch (const Exception& error) {
      throw Exception(TajweedVerse(index) + ": " + error.what());
    }
    for (std::size_t w = 0; w < words.size(); ++w)
      for (const TTajweedSpan& span : words[w].Spans)
        out.push_back(std::to_string(s) + ":" + std::to_string(v) + "\t" + std::to_string(w + 1) + "\t"
                      + std::to_string(span.Start) + "\t" + std::to_string(span.End) + "\t"
                      + TajweedRuleName(span.Rule));
  }
  return out;
}

// The memorization aids of Lumaqi.conf, read as the player reads them.
void TContentCheck::CheckSettings() {
  try {
    // Settings are read from the folder given with a trailing delimiter, as ReadRecitationSettings
    // gets it. Its first error becomes one problem.
    ReadRecitationSettings(IncludeTrailingPathDelimiter(folder_.string()));
  } catch (const Exception& error) {
    Problem(error.what());
  }
}

void TContentCheck::CheckLanguage() {
  TStringList language;
  if (!ReadList("Language.qtx", language)) return;
  std::vector<std::string> keys(std::begin(kLanguageKeys), std::end(kLanguageKeys));
  // Besides the fixed keys, each recitation rule from 1 to TajweedRuleCount needs a "Tajweed.<rule
  // name>" key, plus the title.
  keys.push_back("Tajweed.Title");
  for (int number = 1; number <= TajweedRuleCount; ++number)
    keys.push_back(std::string("Tajweed.") + TajweedRuleName(TajweedRuleAt(number)));
  for (const std::string& key : keys)
    if (language.Values(key).empty()) Problem("Language.qtx: missing or empty key " + key);
}

void TContentCheck::CheckSkin() {
  if (!ReadList("Skin.qtx", skin_)) return;
  // An empty value is reported and nothing more is checked for that key. A number key must also
  // parse and lie within low..high, bounds included.
  const auto checkKey = [&](const TSkinKey& key) {
    const std::string value = skin_.Values(key.name);
    if (value.empty()) return Problem("Skin.qtx: missing or empty key " + key.name);
    if (!key.number) return;
    int number = 0;
    try {
      number = StrToInt(value);
    } catch (const EConvertError& error) {
      return Problem("Skin.qtx: " + key.name + ": " + error.what());
    }
    if (number < key.low || number > key.high)
      Problem("Skin.qtx: " + key.name + ": " + value + " is outside " + std::to_string(key.low) + ".." +
              std::to_string(key.high));
  };
  // The required set depends on Main.ShowBtnClose. An unreadable value counts as 0, which means no
  // close button.
  for (const TSkinKey& key : RequiredSkinKeys(SkinNumber("Main.ShowBtnClose", 0) != 0)) checkKey(key);

  // The Al-Faatihah keys are optional, but a partial set silently falls back: say so.
  const auto faatihah = FaatihahSkinKeys();
  // A key counts as usable when it has a value and, if it is a number key, the value parses. With
  // 3 of 5 usable, all 5 are checked so that the missing 2 are named; with 0 of 5, nothing is
  // checked.
  const auto usable = std::count_if(faatihah.begin(), faatihah.end(), [&](const TSkinKey& key) {
    const std::string value = skin_.Values(key.name);
    return !value.empty() && (!key.number || IsNumber(value));
  });
  if (usable > 0 && usable < static_cast<long>(faatihah.size()))
    for (const TSkinKey& key : faatihah) checkKey(key);
}

int TContentCheck::SkinNumber(const std::string& key, int fallback) const {
  try {
    // Any value StrToInt refuses, including a missing key's, gives `fallback`.
    return StrToInt(skin_.Values(key));
  } catch (const EConvertError&) {
    return fallback;
  }
}

void TContentCheck::CheckPictures() {
  const auto skinSize = [&](const std::string& prefix) {
    // Each side is -1 when unreadable, and that makes CheckPicture skip the size test.
    return TSize{SkinNumber(prefix + ".Width", -1), SkinNumber(prefix + ".Height", -1)};
  };
  // For pictures that hold two states side by side: a 20 x 17 place needs a 40 x 17 picture. An
  // unreadable width stays -1.
  const auto width = [](TSize size, int factor) { return TSize{size.cx < 0 ? -1 : size.cx * factor, size.cy}; };

  CheckPicture("Background.jpg", srExact, {SkinNumber("Main.ClientWidth", -1), SkinNumber("Main.ClientHeight", -1)});
  for (const char* page : {"BgQuran.jpg", "BgTranslate.jpg"}) CheckPicture(page, srAtLeast, skinSize("Main.Board"));
  CheckPicture("Window.jpg", srExact, {360, 360});
  CheckPicture("Board.jpg", srAtLeast, skinSize("Surah"));
  CheckPicture("Close.bmp", srExact, {2 * 17, 17});
  // The main close button picture is only required when the skin shows that button.
  if (SkinNumber("Main.ShowBtnClose", 0) != 0) CheckPicture("MainClose.bmp", srExact, width(skinSize("Main.BtnClose"), 2));

  // The English plates are optional: without them an English interface shows the plain ones.
  for (const char* plate : {"JumlahAyat", "SuratKe"}) {
    const TSize place = skinSize(std::string("Quran.Img") + plate);
    CheckPicture(std::string(plate) + ".bmp", srExact, place);
    const std::string english = std::string(plate) + "-en.bmp";
    // An English plate is optional, but if present it must fit the same place as the plain one.
    if (archive_.IndexOfEntry(english) >= 0) CheckPicture(english, srExact, place);
  }
  // A number picture may show in either number place (No019.bmp is surah 96's verse
  // count and surah 82's number), so it must fit the smaller of the two.
  const TSize surahPlace = skinSize("Quran.LblSuratKe");
  const TSize countPlace = skinSize("Quran.LblJumlahAyat");
  // The smaller value of each side is taken separately: places of 40 x 20 and 30 x 25 give 30 x
  // 20. A -1 on either side skips the size test.
  const TSize numberPlace{std::min(surahPlace.cx, countPlace.cx), std::min(surahPlace.cy, countPlace.cy)};
  std::set<int> numbers;
  for (int surah = 1; surah <= SurahCount; ++surah) {
    if (!IsCarriedSurah(surah)) continue;
    CheckPicture(ZeroPadded(surah, 3) + ".jpg", srExact, skinSize("Quran.ImgSurat"));
    // Both the surah's number and its verse count need a number picture. The set checks a number
    // shared by several surahs only once.
    numbers.insert({surah, SurahVerseCount[surah - 1]});
  }
  for (int number : numbers) CheckPicture("No" + ZeroPadded(number, 3) + ".bmp", srAtMost, numberPlace);

  for (const char* glyph : {"Play.bmp", "Pause.bmp"}) CheckPicture(glyph, srAtMost, skinSize("Main.BtnPlay"));
  CheckPicture("Stop.bmp", srAtMost, skinSize("Main.BtnStop"));
  for (const char* glyph : {"Quran.bmp", "Translate.bmp"}) CheckPicture(glyph, srAtMost, skinSize("Main.BtnMode"));
  for (const char* glyph : {"PlayMultiple.bmp", "PlaySingle.bmp"})
    CheckPicture(glyph, srAtMost, skinSize("Main.BtnPlayMode"));
}

// A size below 0 (from an unreadable skin value, already reported) skips the size test.
void TContentCheck::CheckPicture(const std::string& name, TSizeRule rule, TSize size) {
  std::vector<std::uint8_t> data;
  if (!ReadEntry(name, data)) return;
  TBitmap picture;
  try {
    // The decoder is chosen by extension: .jpg as JPEG, anything else as BMP.
    if (name.ends_with(".jpg"))
      LoadJpegBitmap(picture, data, name);
    else
      LoadBmp(picture, data, name);
  } catch (const Exception& error) {
    return Problem(name + ": does not decode: " + error.what());
  }
  if (picture.Empty()) return Problem(name + ": the picture is empty");
  // Decoding and emptiness are still checked when the size is unknown.
  if (size.cx < 0 || size.cy < 0) return;
  const int w = picture.Width();
  const int h = picture.Height();
  const bool good = rule == srExact     ? w == size.cx && h == size.cy
                    : rule == srAtLeast ? w >= size.cx && h >= size.cy
                                        : w <= size.cx && h <= size.cy;
  if (good) return;
  // The messages follow the rule: for srAtMost the size given is the largest allowed.
  const char* expected = rule == srExact ? "expected" : rule == srAtLeast ? "expected at least" : "larger than its place of";
  Problem(name + ": " + std::to_string(w) + " x " + std::to_string(h) + " pixels, " + expected + " "
          + std::to_string(size.cx) + " x " + std::to_string(size.cy));
}

void TContentCheck::CheckSegments() {
  TStringList segments;
  if (ReadList("Segment.qtx", segments)) CheckSegmentTable(segments);
}

// An installed recitation may lack verses (empty lines), which the player
// recites with the archive's own; the archive's own recitation lacks none.
void TContentCheck::CheckSegmentTable(const TStringList& segments) {
  // Paths are compared as written, so only RunRecitation's folder makes a table count as
  // installed.
  const bool installed = audioFolder_ != folder_;
  // The archive's own table already had its line count checked in ReadList.
  if (installed) CheckLineCount("Segment.qtx", segments.Count());
  int recited = 0;
  // Lines past the carried verses are ignored.
  for (int verse = 0; verse < segments.Count() && verse < CarriedVerseCount; ++verse) {
    if (installed && segments[verse].empty()) continue;
    CheckSegmentLine(verse, segments[verse]);
    ++recited;
  }
  // A table with lines whose lines are all empty is reported; an installed table with no lines at
  // all is not.
  if (installed && segments.Count() > 0 && recited == 0) Problem("Segment.qtx: no verse has audio");
}

void TContentCheck::CheckSegmentLine(int verse, const std::string& line) {
  const std::string where = "Segment.qtx line " + std::to_string(verse + 1) + ": ";
  TStringList fields;
  // A line needs at least a file name, a start and an end.
  if (SplitString(line, ";", fields) < 3) return Problem(where + "needs a file name, a start and an end position");
  std::vector<std::int32_t> numbers;
  // Every field after the file name must be an integer. The first bad one ends this line's check,
  // and it is reported by its 1-based field number.
  for (int i = 1; i < fields.Count(); ++i) {
    try {
      numbers.push_back(StrToInt(fields[i]));
    } catch (const EConvertError& error) {
      return Problem(where + "field " + std::to_string(i + 1) + ": " + error.what());
    }
  }
  // After start and end, the numbers come in groups of four: first word, last word, start ms, end
  // ms. For example, 11 numbers leave 1 over.
  if ((numbers.size() - 2) % 4 != 0)
    Problem(where + std::to_string((numbers.size() - 2) % 4) + " fields left over after the last whole segment");

  const std::int32_t start = numbers[0];
  const std::int32_t end = numbers[1];
  if (start < 0 || start >= end) Problem(where + "start " + std::to_string(start) + " is not before end " + std::to_string(end));
  // The end is compared with the file's length only when the file decodes.
  const TAudioFile& audio = Audio(fields[0], verse);
  if (audio.readable && end > audio.lengthMs)
    Problem(where + "end " + std::to_string(end) + " lies past the end of " + fields[0] + " ("
            + std::to_string(audio.lengthMs) + " ms)");

  // When the verse has no text, words is -1 and the last-word bound is not checked.
  const int words = CountedWords(verse);
  std::int32_t previousEnd = start;
  int previousLast = -1;
  // Only whole groups are read: with 11 numbers, k = 0 and k = 1 run, and k = 2 would need index
  // 13.
  for (std::size_t k = 0; 2 + 4 * k + 3 < numbers.size(); ++k) {
    const std::int32_t* group = &numbers[2 + 4 * k];
    const std::string segment = where + "segment " + std::to_string(k + 1) + ": ";
    // Words must move forward and times must not go back. Words 0..2 at 1000..1800 may be followed
    // by 3..4 from 1800 ms, but not by 2..4. The first group is held to the verse start through
    // previousEnd.
    if (group[0] <= previousLast || group[2] < previousEnd)
      Problem(segment + "does not follow the segment before (words " + std::to_string(group[0]) + ".."
              + std::to_string(group[1]) + ", " + std::to_string(group[2]) + ".." + std::to_string(group[3]) + " ms)");
    if (group[1] < group[0] || group[0] < 0 || (words >= 0 && group[1] >= words))
      Problem(segment + "words " + std::to_string(group[0]) + ".." + std::to_string(group[1])
              + " are not a range within the verse's " + std::to_string(words) + " counted words");
    // A group's start may not come before the verse start, by the ordering test above. Its end may
    // not pass the verse end.
    if (group[3] < group[2] || group[3] > end)
      Problem(segment + "positions " + std::to_string(group[2]) + ".." + std::to_string(group[3])
              + " ms are not a range within the verse's " + std::to_string(start) + ".." + std::to_string(end));
    previousEnd = group[3];
    previousLast = group[1];
  }
}

const TContentCheck::TAudioFile& TContentCheck::Audio(const std::string& name, int verse) {
  // The entry is created before any check, so a bad file is reported once, for the first line that
  // names it. Later lines get the cached entry with readable false.
  if (const auto known = audio_.find(name); known != audio_.end()) return known->second;
  TAudioFile& audio = audio_[name];
  const std::string where = "Segment.qtx line " + std::to_string(verse + 1) + ": audio file " + name + " ";
  const char* title = audioFolder_ == folder_ ? "the program folder" : "the recitation's folder";
  // The name is refused before the file system is touched when it leads outside the folder.
  if (const std::string reason = UnsafeReason(audioFolder_, name, title); !reason.empty()) {
    Problem(where + reason);
    return audio;
  }
  const fs::path path = audioFolder_ / name;
  // Anything else that exists (a FIFO, a folder) is named by the decoder's refusal.
  if (!fs::exists(path)) {
    Problem(where + "not found");
    return audio;
  }
  try {
    // The length comes from decoding the whole file. A decoding error leaves readable false.
    audio.lengthMs = DecodedLengthMs(path.string());
  } catch (const Exception& error) {
    Problem(where + "does not decode: " + error.what());
    return audio;
  }
  audio.readable = true;
  return audio;
}

// Words the recitation timing numbers in a verse; -1 without the text.
int TContentCheck::CountedWords(int verse) const {
  if (verse >= quran_.Count()) return -1;
  // The word count depends on the verse's text and on its number within the surah.
  return RecitedWordCount(quran_[verse], VerseInSurah(verse));
}

}  // namespace lumaqi
