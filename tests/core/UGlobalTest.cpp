/*
 * Tests data-store start-up and the lookups that follow it. Each test writes a password-protected
 * archive into a temporary program folder with TUxivWriter. InitializeDataStore then opens it,
 * extracts the font into the user folder, loads the global verse, surah, translation, segment and
 * skin lists, and picks the interface language and translation from the settings file and the
 * locale. The store is global state, so every fixture calls FinalizeDataStore on teardown. Later
 * reads reopen the archive on disk each time.
 */
#include "core/UGlobal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "archive/UxivWriter.h"
#include "core/ReadingChoice.h"
#include "tests/support/ScopedEnvironment.h"
#include "platform/base/SysUtils.h"

namespace lumaqi {
namespace {

// The password the fixture archive is written with. Initialize and ErrorOf pass it unless a test
// asks for a wrong or empty one.
constexpr const char* Password = "fixturepasswd";

// Copies each char as one byte, with no byte order mark, as the narrow lists are stored.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// UTF-16 LE with its mark, as the wide lists are stored.
std::vector<std::uint8_t> Utf16Bytes(const std::u16string& text) {
  // FF FE is the UTF-16 little-endian byte order mark.
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t unit : text) {
    // Low byte first. For example, U+E001 becomes 01 E0.
    bytes.push_back(std::uint8_t(unit & 0xFF));
    bytes.push_back(std::uint8_t(unit >> 8));
  }
  return bytes;
}

// The given lines, then the filler line up to `count` lines, each ended by CR LF.
template <class String>
String Lines(std::initializer_list<String> first, int count, const String& filler) {
  // For example, Lines({"a", "b"}, 4, "f") gives "a\r\nb\r\nf\r\nf\r\n". If there are more given
  // lines than count, all of them are kept and no filler is added.
  String text;
  int lines = 0;
  for (const String& line : first) {
    text += line + String{'\r', '\n'};
    ++lines;
  }
  for (; lines < count; ++lines) text += filler + String{'\r', '\n'};
  return text;
}

// The number of carried verses and of surahs. The length test builds lists one short of or one
// over these.
constexpr int Verses = 571;
constexpr int Surahs = 114;

// Each list has exactly Verses or Surahs lines, as start-up requires. Translation carries a UTF-8
// byte order mark that must not reach the first line. Language has a blank before "=" in one name.
// Skin gives a colour in "$" hex notation.
std::map<std::string, std::vector<std::uint8_t>> FixtureEntries() {
  return {
      {"Quran.frs", Bytes("font bytes")},
      {"Quran.qtx", Utf16Bytes(Lines<std::u16string>({u"\uE001\uE002 \uE003", u"\uE004"}, Verses, u"\uE005"))},
      {"Language.qtx", Bytes("Main.Title=Lumaqi Player\r\nmain.exit=Keluar\r\nMain.About =Tentang\r\n")},
      {"SuratTrans.qtx", Bytes(Lines<std::string>({"Al-Faatihah", "Al-Baqarah"}, Surahs, "An-Naas"))},
      {"Surat.qtx", Bytes(Lines<std::string>({"Pembukaan", "Sapi Betina"}, Surahs, "Manusia"))},
      {"Translation.qtx", Bytes("\xEF\xBB\xBF" + Lines<std::string>({"Segala puji", "bagi Allah"}, Verses, "dan"))},
      {"Tafseer.qtx", Bytes(Lines<std::string>({"Tafsir satu"}, Verses, "Tafsir"))},
      {"Segment.qtx", Bytes(Lines<std::string>({"001001.mp3;0;5200;1;2;0;900"}, Verses, "001001.mp3;0;100"))},
      {"Skin.qtx", Bytes("Main.Color=$00FF8040\r\nMain.FontColor=0\r\nMain.BorderColor=255\r\nMain.BorderLine=-20\r\n")},
      {"Description.qtx", Bytes("Description=Terjemahan Depag\r\nAuthor=Depag RI\r\n")},
  };
}

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, which the
// font test uses for a path that does not exist.
std::string ReadFile(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// A program folder holding a fixture archive and a user data folder, both temporary.
class DataStore : public ::testing::Test {
 protected:
  // mkdtemp gives a unique folder per test. Only the program folder is created; the user folder is
  // left for start-up to create.
  void SetUp() override {
    char pattern[] = "/tmp/lumaqi-core-XXXXXX";
    FRoot = std::string(mkdtemp(pattern)) + "/";
    FApp = FRoot + "app/";
    FUser = FRoot + "user/Velmoran/Lumaqi/";
    std::filesystem::create_directories(FApp);
  }
  // Finalize runs first, so the global lists and password do not carry over into the next test.
  void TearDown() override {
    FinalizeDataStore();
    std::filesystem::remove_all(FRoot);
  }

  void WriteArchive(const std::map<std::string, std::vector<std::uint8_t>>& entries) const {
    TUxivWriter writer(Password);
    for (const auto& [name, data] : entries) writer.AddEntry(name, data);
    // The archive gets the name start-up looks for in the program folder, which ArchiveFileName
    // also reports.
    writer.SaveToFile(FApp + "Lumaqi.uxiv");
  }

  void WriteArchiveWithout(const std::string& entryName) const {
    auto entries = FixtureEntries();
    entries.erase(entryName);
    WriteArchive(entries);
  }

  void Initialize(const std::string& password = Password) const { InitializeDataStore(FApp, FUser, password); }

  // Returns the whole message, or "no error" when start-up succeeds, so the tests can compare full
  // strings.
  std::string ErrorOf(const std::string& password = Password) const {
    try {
      Initialize(password);
    } catch (const Exception& e) {
      return e.what();
    }
    return "no error";
  }

  std::string FRoot;
  std::string FApp;
  std::string FUser;
};

TEST_F(DataStore, StartUpLoadsEveryList) {
  WriteArchive(FixtureEntries());
  // Set to values start-up must overwrite, so the test shows they are reset to surah 1, verse 0.
  CurrentSurah = 80;
  CurrentVerse = 99;
  Initialize();

  EXPECT_EQ(AppFolder, FApp);
  EXPECT_EQ(UserDataFolder, FUser);
  EXPECT_EQ(ArchiveFileName(), FApp + "Lumaqi.uxiv");
  EXPECT_EQ(ReadFile(FUser + "Quran.frs"), "font bytes");
  ASSERT_EQ(QuranLines.Count(), Verses);
  EXPECT_EQ(QuranLines[0], u"\uE001\uE002 \uE003");
  EXPECT_EQ(SurahNames[0], "Al-Faatihah");
  EXPECT_EQ(SurahMeanings[1], "Sapi Betina");
  EXPECT_EQ(SegmentLines[0], "001001.mp3;0;5200;1;2;0;900");
  EXPECT_TRUE(SegmentsLoaded);

  // By default the left side shows the translation and the right side the Quran. The Quran side
  // holds no lines of its own.
  EXPECT_EQ(LeftTextKind, TextKindTranslation);
  EXPECT_EQ(LeftTextTitle, "Indonesia - Depag");
  EXPECT_EQ(LeftTextLines.Count(), Verses);
  EXPECT_EQ(LeftTextLines[0], u"Segala puji");
  EXPECT_EQ(RightTextKind, TextKindQuran);
  EXPECT_EQ(RightTextTitle, "<QURAN>");
  EXPECT_EQ(RightTextLines.Count(), 0);

  // "$00FF8040" in the skin is read as hexadecimal.
  EXPECT_EQ(MainColor, 0x00FF8040);
  EXPECT_EQ(MainFontColor, 0);
  EXPECT_EQ(MainBorderColor, 255);
  EXPECT_EQ(MainBorderLine, -20);
  EXPECT_EQ(CurrentSurah, 1);
  EXPECT_EQ(CurrentVerse, 0);
}

TEST_F(DataStore, LanguageAndDescriptionLookups) {
  WriteArchive(FixtureEntries());
  Initialize();
  EXPECT_EQ(LanguageText("Main", "Title"), "Lumaqi Player");
  // The file has "main.exit", so both section and key are matched without regard to case.
  EXPECT_EQ(LanguageText("Main", "Exit"), "Keluar");  // case ignored
  EXPECT_EQ(LanguageText("Main", "About"), "");       // the blank before "=" belongs to the name
  EXPECT_EQ(LanguageText("About", "OK"), "");
  // "author" finds "Author=", and a missing key gives an empty string.
  EXPECT_EQ(DescriptionText(ArchiveFileName(), "author"), "Depag RI");
  EXPECT_EQ(DescriptionText(ArchiveFileName(), "Missing"), "");
  // Entry names are matched without regard to case, and the bytes come back unchanged.
  EXPECT_EQ(ReadArchiveEntry(ArchiveFileName(), "tafseer.qtx"), FixtureEntries().at("Tafseer.qtx"));
}

TEST_F(DataStore, CompareTextSidesSwitchKinds) {
  WriteArchive(FixtureEntries());
  Initialize();
  // Side 1 is the right side and 0 is the left. The Quran kind drops the given title and any
  // lines.
  LoadCompareText(1, TextKindTafseer, "Tafsir");
  EXPECT_EQ(RightTextKind, TextKindTafseer);
  EXPECT_EQ(RightTextTitle, "Tafsir");
  EXPECT_EQ(RightTextLines[0], u"Tafsir satu");
  LoadCompareText(0, TextKindQuran, "ignored");
  EXPECT_EQ(LeftTextKind, TextKindQuran);
  EXPECT_EQ(LeftTextTitle, "<QURAN>");
  EXPECT_EQ(LeftTextLines.Count(), 0);
  // A side other than 0 or 1, or kind 3, is refused.
  EXPECT_THROW(LoadCompareText(2, TextKindQuran, ""), Exception);
  EXPECT_THROW(LoadCompareText(0, 3, ""), Exception);
}

// Whatever lies under the font's name is replaced by the archive's font, and a
// link there is replaced, not written through.
TEST_F(DataStore, FontFileIsExtractedAnewOverWhatLiesThere) {
  WriteArchive(FixtureEntries());
  const std::string outside = FRoot + "outside";
  const std::string font = FUser + "Quran.frs";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a font of another archive", [&] { std::ofstream(font, std::ios::binary) << "stale font"; }},
      {"a dangling link", [&] { std::filesystem::create_symlink(outside, font); }},
      {"a link to a file", [&] {
         std::ofstream(outside, std::ios::binary) << "not yours";
         std::filesystem::create_symlink(outside, font);
       }},
  };
  for (const auto& [what, plant] : cases) {
    SCOPED_TRACE(what);
    // Each round starts with a fresh user folder and no outside file, so the rounds do not affect
    // each other.
    std::filesystem::remove_all(FUser);
    std::filesystem::remove(outside);
    std::filesystem::create_directories(FUser);
    plant();
    Initialize();
    EXPECT_FALSE(std::filesystem::is_symlink(font));
    EXPECT_EQ(ReadFile(font), "font bytes");
    // The outside target is left as it was. In the dangling case it still does not exist and reads
    // as empty.
    EXPECT_NE(ReadFile(outside), "font bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FUser), {}), 1);  // no temporary file left
  }
}

TEST_F(DataStore, StartUpFailuresNameTheArchiveOrEntry) {
  const std::string archive = FApp + "Lumaqi.uxiv";
  // The messages are compared in full, covering a missing archive, a folder in its place, a wrong
  // password and no password at all.
  EXPECT_EQ(ErrorOf(), "Cannot open the archive " + archive + ": the file is missing");

  std::filesystem::create_directory(archive);
  EXPECT_EQ(ErrorOf(), "Cannot open the archive " + archive + ": it is a folder, not a file");
  std::filesystem::remove(archive);

  WriteArchive(FixtureEntries());
  EXPECT_EQ(ErrorOf("wrongpassword"), "Cannot open the archive " + archive + ": not a valid archive or wrong password");
  // With an empty password the message points the user at the settings file and the environment
  // variable.
  EXPECT_EQ(ErrorOf(""), "Cannot open the archive " + archive + ": no archive password is set: the settings file " +
                             FApp + "Lumaqi.conf is missing. Create it with the line ArchivePassword=<password>, or "
                             "set LUMAQI_ARCHIVE_PASSWORD.");

  for (const char* entry : {"Quran.frs", "Quran.qtx", "Surat.qtx", "Translation.qtx", "Segment.qtx", "Skin.qtx"}) {
    // Each round starts without a user folder, so a font extracted in an earlier round cannot
    // stand in for a missing entry.
    std::filesystem::remove_all(FUser);
    WriteArchiveWithout(entry);
    EXPECT_EQ(ErrorOf(), "The archive " + archive + " has no entry \"" + entry + "\"");
  }
}

// A list with a line too few or too many would fail later at every use of the lines it lacks.
TEST_F(DataStore, ListsOfTheWrongLengthStopStartUp) {
  const struct {
    const char* entry;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"Quran.qtx", Utf16Bytes(Lines<std::u16string>({}, Verses - 1, u"\uE005")), "has 570 lines; it must have 571."},
      {"SuratTrans.qtx", Bytes(Lines<std::string>({}, Surahs - 1, "An-Naas")), "has 113 lines; it must have 114."},
      {"Segment.qtx", Bytes(Lines<std::string>({}, Verses + 1, "001001.mp3;0;100")), "has 572 lines; it must have 571."},
  };
  for (const auto& c : cases) {
    auto entries = FixtureEntries();
    // Replaces one list with a wrong-length one; the other entries stay valid, so only that list
    // can fail.
    entries[c.entry] = c.bytes;
    WriteArchive(entries);
    EXPECT_EQ(ErrorOf(), std::string(c.entry) + " in the archive " + FApp + "Lumaqi.uxiv " + c.says +
                             " The archive is damaged or not made for this program.");
  }
}

// Skin numbers are converted strictly. A trailing letter fails, and a missing Main.BorderLine is
// converted as an empty string. Only EConvertError is caught, so any other exception fails the
// test.
TEST_F(DataStore, MalformedSkinNumbersStopStartUp) {
  const std::pair<std::string, std::string> cases[] = {
      {"Main.Color=12x\r\nMain.FontColor=0\r\nMain.BorderColor=0\r\nMain.BorderLine=0", "'12x' is not a valid integer value"},
      {"Main.Color=0\r\nMain.FontColor=0\r\nMain.BorderColor=0", "'' is not a valid integer value"},
  };
  for (const auto& [skin, message] : cases) {
    auto entries = FixtureEntries();
    entries["Skin.qtx"] = Bytes(skin);
    WriteArchive(entries);
    try {
      Initialize();
      ADD_FAILURE() << "no error for " << skin;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST_F(DataStore, UserDataFolderThatCannotBeCreatedIsNamed) {
  WriteArchive(FixtureEntries());
  // A plain file where a parent folder of the user folder must go makes the folder impossible to
  // create. The error must name the full user folder.
  std::ofstream(FRoot + "user", std::ios::binary) << "a file where the folder should be";
  const std::string error = ErrorOf();
  EXPECT_NE(error.find(FUser), std::string::npos) << error;
}

// Reads share one reader, yet each sees the archive as it is on disk now.
TEST_F(DataStore, ReadsFollowTheArchiveOnDisk) {
  WriteArchive(FixtureEntries());
  Initialize();
  const std::string archive = ArchiveFileName();
  auto entries = FixtureEntries();
  EXPECT_EQ(ReadArchiveEntry(archive, "Tafseer.qtx"), entries["Tafseer.qtx"]);

  entries["Tafseer.qtx"] = Bytes("Tafsir kedua, lebih panjang\r\n");
  // The archive is rewritten under the same name after start-up; the next read must return the new
  // bytes.
  WriteArchive(entries);
  EXPECT_EQ(ReadArchiveEntry(archive, "Tafseer.qtx"), Bytes("Tafsir kedua, lebih panjang\r\n"));

  // Reads use the global ArchivePassword at the time of each call, not the one start-up used.
  ArchivePassword = "wrongpassword";
  EXPECT_THROW(ReadArchiveEntry(archive, "Tafseer.qtx"), Exception);
  ArchivePassword = Password;
  EXPECT_EQ(ReadArchiveEntry(archive, "Surat.qtx"), entries["Surat.qtx"]);

  // Truncated to 100 bytes, the archive no longer reads even with the right password.
  std::filesystem::resize_file(archive, 100);
  EXPECT_THROW(ReadArchiveEntry(archive, "Surat.qtx"), Exception);
  std::filesystem::remove(archive);
  try {
    ReadArchiveEntry(archive, "Surat.qtx");
    ADD_FAILURE() << "a removed archive was read";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open the archive " + archive + ": the file is missing");
  }
}

// The fixture with an English translation and interface, and a user settings
// folder of its own whose Lumaqi.conf holds `settings`.
class ReadingChoice : public DataStore {
 protected:
  void SetUp() override {
    DataStore::SetUp();
    // Settings go to a config folder under the temporary root. LC_ALL and LC_MESSAGES are unset
    // and LANG is Indonesian, so the locale gives "id" unless a test overrides it.
    environment_.emplace(std::vector<test::TScopedEnvironment::TSetting>{
        {"XDG_CONFIG_HOME", FRoot + "config"}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt},
        {"LANG", "id_ID.UTF-8"}});
    auto entries = FixtureEntries();
    entries["Translation-en.qtx"] = Bytes(Lines<std::string>({"In the name"}, Verses, "and"));
    entries["Description-en.qtx"] = Bytes("Description=Terjemahan Inggris\r\nDescription.en=English\r\n");
    entries["Language-en.qtx"] = Bytes("Main.Exit=Exit\r\n");
    entries["Surat-en.qtx"] = Bytes(Lines<std::string>({"The Opener"}, Surahs, "Mankind"));
    entries["JumlahAyat-en.bmp"] = Bytes("BM");  // SuratKe.bmp has no English form here
    WriteArchive(entries);
  }
  // The settings file sits under the config home, at the same subpath the user data folder uses.
  void WriteSettings(const std::string& settings) const {
    std::filesystem::create_directories(FRoot + "config/Velmoran/Lumaqi");
    std::ofstream(FRoot + "config/Velmoran/Lumaqi/Lumaqi.conf") << settings;
  }
  // Held in an optional so it can be set up after the base SetUp. The previous variables come back
  // when the fixture is destroyed.
  std::optional<test::TScopedEnvironment> environment_;
};

TEST_F(ReadingChoice, TheUsersTranslationAndLanguageAreShown) {
  WriteSettings("Language=en\nTranslation=en\n");
  Initialize();
  // The default translation "id" is listed first, then "en" from Translation-en.qtx.
  EXPECT_EQ(TranslationCodes(), (std::vector<std::string>{"id", "en"}));
  EXPECT_EQ(InterfaceLanguage, "en");
  EXPECT_EQ(TranslationCode, "en");
  EXPECT_EQ(std::string(LeftTextLines[0].begin(), LeftTextLines[0].end()), "In the name");
  EXPECT_EQ(LanguageText("Main", "Exit"), "Exit");
  EXPECT_EQ(LanguageText("Main", "Title"), "Lumaqi Player");  // no English text: the Indonesian one
  EXPECT_EQ(SurahMeanings[0], "The Opener");
  EXPECT_EQ(DescriptionText(ArchiveFileName(), "Description"), "English");
}

TEST_F(ReadingChoice, WithoutAChoiceTheLocaleAndTheDefaultTranslationHold) {
  // An uncarried choice falls back to "id", which the Indonesian LANG also gives for the
  // interface.
  WriteSettings("Translation=zz\n");  // not carried: reported, the default one shown
  Initialize();
  EXPECT_EQ(InterfaceLanguage, "id");
  EXPECT_EQ(TranslationCode, "id");
  EXPECT_EQ(LanguageText("Main", "Exit"), "Keluar");
  EXPECT_EQ(SurahMeanings[0], "Pembukaan");
  EXPECT_EQ(DescriptionText(ArchiveFileName(), "Description"), "Terjemahan Depag");
}

// A new user reads the translation in the interface language; a choice, once
// made, holds whatever the interface language.
TEST_F(ReadingChoice, TheFirstTranslationFollowsTheInterfaceLanguageUntilOneIsChosen) {
  struct Case {
    const char* settings;
    const char* locale;
    const char* translation;
  };
  // Trace, in order: with no settings the locale decides; Language= beats the locale; a carried
  // Translation= beats both; an uncarried or empty Translation= falls back to the interface
  // language, and the "C" locale gives English.
  for (const Case& c : {Case{"", "en_GB.UTF-8", "en"}, Case{"", "id_ID.UTF-8", "id"}, Case{"Language=en\n", "id_ID", "en"},
                        Case{"Translation=id\n", "en_US.UTF-8", "id"}, Case{"Language=id\nTranslation=en\n", "", "en"},
                        Case{"Translation=zz\n", "en_US.UTF-8", "en"}, Case{"Translation=\n", "C", "en"}}) {
    SCOPED_TRACE(std::string(c.settings) + " / " + c.locale);
    // Overrides the fixture's LANG for this case only.
    test::TScopedEnvironment locale("LANG", c.locale);
    WriteSettings(c.settings);
    Initialize();
    EXPECT_EQ(TranslationCode, c.translation);
    // Finalizes so the next case starts up from scratch.
    FinalizeDataStore();
  }
}

// Without an English translation in the archive an English interface shows the default one.
TEST_F(DataStore, AnEnglishInterfaceWithoutAnEnglishTranslationShowsTheDefaultOne) {
  // The plain fixture archive has no Translation-en.qtx, so English cannot be chosen even though
  // the interface is English.
  test::TScopedEnvironment environment({{"LC_ALL", "en_US.UTF-8"}, {"XDG_CONFIG_HOME", FRoot + "config"}});
  WriteArchive(FixtureEntries());
  Initialize();
  EXPECT_EQ(InterfaceLanguage, "en");
  EXPECT_EQ(TranslationCode, "id");
}

TEST_F(ReadingChoice, AChosenTranslationIsShownAndRememberedForTheNextStart) {
  Initialize();
  // An uncarried code throws and leaves the current translation unchanged.
  EXPECT_THROW(ChooseTranslation("zz"), Exception);
  EXPECT_EQ(TranslationCode, "id");
  ChooseTranslation("en");
  // Writes Translation=en to the settings file; the restart below reads it back.
  RememberTranslation("en");
  EXPECT_EQ(std::string(LeftTextLines[0].begin(), LeftTextLines[0].end()), "In the name");
  EXPECT_EQ(DescriptionText(ArchiveFileName(), "Description"), "Terjemahan Inggris");

  FinalizeDataStore();
  Initialize();
  EXPECT_EQ(TranslationCode, "en");
  EXPECT_NE(ReadFile(FRoot + "config/Velmoran/Lumaqi/Lumaqi.conf").find("Translation=en"), std::string::npos);
}

TEST_F(ReadingChoice, AnEnglishInterfaceTakesTheEnglishPictureWhereTheArchiveHasOne) {
  WriteSettings("Language=en\n");
  Initialize();
  // The "-en" entry is used only where the archive has one, and only for an English interface.
  EXPECT_EQ(InterfacePictureEntry("JumlahAyat.bmp"), "JumlahAyat-en.bmp");
  EXPECT_EQ(InterfacePictureEntry("SuratKe.bmp"), "SuratKe.bmp");

  FinalizeDataStore();
  WriteSettings("Language=id\n");
  Initialize();
  EXPECT_EQ(InterfacePictureEntry("JumlahAyat.bmp"), "JumlahAyat.bmp");
}

TEST(LocaleLanguage, IndonesianLocalesGiveIndonesianAndAllOthersEnglish) {
  using Env = std::optional<std::string>;
  struct Case {
    Env all, messages, lang;
    const char* language;
  };
  // LC_ALL is checked before LC_MESSAGES, and LC_MESSAGES before LANG. An empty value counts as
  // unset. "C.UTF-8" and no variable at all both give "en", and a bare "id" gives "id".
  const Case cases[] = {
      {{}, {}, "id_ID.UTF-8", "id"},
      {{}, {}, "en_US.UTF-8", "en"},
      {{}, "id_ID.UTF-8", "en_US.UTF-8", "id"},  // messages before LANG
      {"C.UTF-8", "id_ID.UTF-8", "id_ID.UTF-8", "en"},  // LC_ALL before both
      {"", {}, "id", "id"},  // empty counts as unset
      {{}, {}, {}, "en"},
  };
  for (const Case& c : cases) {
    test::TScopedEnvironment environment({{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}});
    EXPECT_EQ(LocaleLanguage(), c.language) << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
                                            << c.lang.value_or("-");
  }
}

TEST_F(DataStore, FinalizeClearsListsAndThePassword) {
  WriteArchive(FixtureEntries());
  Initialize();
  FinalizeDataStore();
  // The password is cleared along with the lists and the segment flag.
  EXPECT_EQ(ArchivePassword, "");
  EXPECT_EQ(QuranLines.Count(), 0);
  EXPECT_EQ(SkinSettings.Count(), 0);
  EXPECT_FALSE(SegmentsLoaded);
}

}  // namespace
}  // namespace lumaqi
