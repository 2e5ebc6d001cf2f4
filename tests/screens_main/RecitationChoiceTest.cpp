// Choosing the recitation in the main window over the default data, with
// recitations installed by hand in a temporary user data folder: the button and
// F7 cycle through them, the choice survives a new window, and one that is gone
// or broken gives way to the archive's own with one message.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "core/UserRecitations.h"
#include "core/VerseIndex.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/UserSettings.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/RecitationChoice.h"
#include "tests/controls_misc/WaveFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

// Takes the program folder from LUMAQI_BIN_DIR, else the current folder, and always ends it with a
// path delimiter so file names can be appended directly.
std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

// Every verse plays the 20 ms tone of tone.wav in the recitation's folder.
std::vector<std::string> ToneTable() { return std::vector<std::string>(CarriedVerseCount, "tone.wav;0;20;1;1;0;20"); }

// Each test gets its own temporary home, and environment_ points the XDG data and config folders
// into it. Installed recitations and the remembered choice therefore stay inside one test.
class RecitationChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    // Closes any store that is still open, so InitializeDataStore starts from the archive alone.
    FinalizeDataStore();
    InitializeDataStore(BinFolder(), Home("fonts/"), ReadArchivePassword(BinFolder()));
    // Recorded before any user recitation can replace SegmentLines, so ExpectArchiveRecitation can
    // tell that the archive's own table is back in place.
    archiveFirstLine_ = SegmentLines[0];
    // Messages are collected instead of shown, so tests can count them; TearDown removes the sink
    // again.
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    // The windows go first, then the sink and the store, the reverse of their setup order.
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }

  // home_ is declared before environment_, so it already exists when environment_'s initializer
  // calls Home.
  std::string Home(const std::string& name) const { return home_.path().toStdString() + "/" + name; }

  // A recitation folder as the importer leaves it, with the table changed as given.
  fs::path Install(const std::string& name, const std::function<void(std::vector<std::string>&)>& change = {}) {
    // RecitationFolderName turns a name into a folder name: "Qari Dua" becomes "qari-dua", as the
    // backup test's expected folders show.
    const fs::path folder = fs::path(InstalledRecitationsFolder(GetUserDataFolder())) / RecitationFolderName(name);
    fs::create_directories(folder);
    // The name= line is what the broken "name line lost" case removes.
    std::ofstream(folder / kRecitationDescriptionFile) << "name=" << name << "\nverses=571\n";
    std::vector<std::string> lines = ToneTable();
    // The change edits the CarriedVerseCount lines before they are written. For example, pop_back
    // leaves 570 lines, which makes the recitation broken.
    if (change) change(lines);
    std::ofstream table(folder / kRecitationSegmentFile, std::ios::binary);
    // Lines end in \r\n here, while rewrite in the broken-case test writes plain \n.
    for (const std::string& line : lines) table << line << "\r\n";
    // Writes tone.wav, the one audio file that every line of ToneTable names.
    test::WriteWave(folder / "tone.wav", 7);
    return folder;
  }

  void Remember(const std::string& name) {
    // Loads the settings before setting the key, so other stored settings are kept. Open then
    // reads the choice as a new start would.
    TUserSettings settings = TUserSettings::Load();
    settings.Set(kRecitationSetting, name);
    settings.Save();
  }

  // Replaces any windows already open; the new TAppWindows loads the remembered recitation, which
  // is when broken ones report their message.
  TFormAppMain& Open() {
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    return windows_->FormAppMain();
  }

  // Returns one state line per step, so three steps give three lines; the driver's text output is
  // thrown away.
  std::vector<std::string> Run(const std::vector<std::string>& steps) {
    std::ostringstream out;
    TShotDriver driver(windows_->FormAppMain(), out);
    driver.Run(ParseShotSteps(steps));
    return driver.StateLines();
  }

  // The archive's own recitation has an empty name, uses AppFolder, and has the first segment line
  // recorded in SetUp.
  void ExpectArchiveRecitation() const {
    EXPECT_EQ(RecitationName, "");
    EXPECT_EQ(RecitationFolder, AppFolder);
    EXPECT_EQ(SegmentLines[0], archiveFirstLine_);
  }

  QTemporaryDir home_;
  test::TScopedEnvironment environment_{
      {{"XDG_DATA_HOME", Home("data")}, {"XDG_CONFIG_HOME", Home("config")}}};
  std::vector<std::string> messages_;
  std::string archiveFirstLine_;
  std::unique_ptr<TAppWindows> windows_;
};

TEST_F(RecitationChoiceTest, F7AndTheButtonCycleThroughTheArchivesOwnAndEveryInstalledOne) {
  const fs::path dua = Install("Qari Dua");
  Install("Qari Satu");
  // The empty name stands for the archive's own and comes first, ahead of the installed ones.
  EXPECT_EQ(OfferedRecitations(), (std::vector<std::string>{"", "Qari Dua", "Qari Satu"}));
  TFormAppMain& main = Open();
  EXPECT_EQ(main.btnRecitation.Caption(), LanguageText("Main", "Built-in Recitation"));

  // Shot steps take main-window coordinates, so a point 5,5 inside the button is mapped into the
  // main window.
  const QPoint button = main.btnRecitation.mapTo(&main, QPoint(5, 5));
  const std::vector<std::string> lines =
      Run({"F7", "click:" + std::to_string(button.x()) + "," + std::to_string(button.y()), "F7"});
  ASSERT_EQ(lines.size(), 3u);
  // The state field writes spaces as underscores, "Qari Dua" as "Qari_Dua", and the archive's own
  // as kBuiltInRecitationWord.
  EXPECT_EQ(StateFields(lines[0])["recitation"], "Qari_Dua");
  EXPECT_EQ(StateFields(lines[1])["recitation"], "Qari_Satu");
  EXPECT_EQ(StateFields(lines[2])["recitation"], kBuiltInRecitationWord);
  // F7, click, F7 visit Dua, then Satu, then wrap back to the archive's own.
  ExpectArchiveRecitation();
  EXPECT_TRUE(messages_.empty());

  // A fourth press starts the cycle again, and now the store takes its folder and tone table from
  // Qari Dua.
  Run({"F7"});
  EXPECT_EQ(main.btnRecitation.Caption(), "Qari Dua");
  EXPECT_EQ(RecitationFolder, IncludeTrailingPathDelimiter(dua.string()));
  EXPECT_EQ(SegmentLines[0], ToneTable()[0]);
}

// A backup copy of a recitation's folder carries its name: F7 steps through
// folders, so neither copy hides the others or the archive's own.
TEST_F(RecitationChoiceTest, F7StepsThroughTwoFoldersOfOneName) {
  const fs::path dua = Install("Qari Dua");
  // The copy keeps the same name= line as the original under a different folder name.
  const fs::path backup = dua.parent_path() / "qari-dua-backup";
  fs::copy(dua, backup, fs::copy_options::recursive);
  Install("Qari Satu");
  Open();
  std::vector<std::string> folders;
  for (int press = 0; press < 4; ++press) {
    Run({"F7"});
    // RecitationFolder ends in a delimiter, so the folder's own name is the filename of its
    // parent_path.
    folders.push_back(RecitationName.empty() ? "" : fs::path(RecitationFolder).parent_path().filename().string());
  }
  // Four presses visit both copies, then Qari Satu, then wrap to the archive's own, given as "".
  EXPECT_EQ(folders, (std::vector<std::string>{"qari-dua", "qari-dua-backup", "qari-satu", ""}));
  EXPECT_TRUE(messages_.empty());
}

// The state line is one line of plain words whatever the name holds.
TEST_F(RecitationChoiceTest, TheStateLineShowsANameWithItsControlCharactersEscaped) {
  // The name holds an escape character followed by "[31m".
  Install("Qari\x1b[31m Dua");
  Open();
  const std::vector<std::string> lines = Run({"F7"});
  ASSERT_EQ(lines.size(), 1u);
  // The escape character appears as the four characters \x1b, and the space as an underscore.
  EXPECT_EQ(StateFields(lines[0])["recitation"], "Qari\\x1b[31m_Dua");
  EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << lines[0];
}

// Names are UTF-8 and captions 8-bit: "&" stays a character, a name too wide
// is cut short and shows whole in the tooltip.
TEST_F(RecitationChoiceTest, TheButtonShowsALongNameCutShort) {
  Install("Qari & Murid dari Masjid Agung Kota");
  Remember("Qari & Murid dari Masjid Agung Kota");
  const TFormAppMain& main = Open();
  const std::string caption = main.btnRecitation.Caption();
  // An rfind at position 0 is a starts-with test. The "&" is doubled so the caption shows it
  // instead of treating it as a shortcut mark.
  EXPECT_EQ(caption.rfind("Qari && Murid", 0), 0u) << caption;
  EXPECT_TRUE(caption.ends_with("...")) << caption;
  EXPECT_EQ(RecitationDisplayName(), "Qari & Murid dari Masjid Agung Kota");
  // The full name is put above the usual hint only because the caption is cut; compare the name
  // that fits in the next test.
  EXPECT_EQ(main.btnRecitation.Hint(), "Qari & Murid dari Masjid Agung Kota\n" + LanguageText("Main", "Choose Recitation"));
}

TEST_F(RecitationChoiceTest, TheChoiceIsRememberedForTheNextWindow) {
  Install("Qari Dua");
  Open();
  Run({"F7"});
  EXPECT_EQ(TUserSettings::Load().Value(kRecitationSetting), "Qari Dua");
  windows_.reset();
  // Puts the store back on the archive's own, so the next Open must restore the choice from the
  // settings alone.
  UseArchiveRecitation();  // as a new start finds the store

  TFormAppMain& main = Open();
  EXPECT_EQ(RecitationName, "Qari Dua");
  EXPECT_EQ(main.btnRecitation.Caption(), "Qari Dua");
  EXPECT_EQ(main.btnRecitation.Hint(), LanguageText("Main", "Choose Recitation"));  // a name that fits is not repeated
  EXPECT_TRUE(messages_.empty());
}

// What is wrong with the remembered recitation, and what the one message says.
struct TBrokenCase {
  const char* name;
  // Damages a freshly installed Qari Dua folder.
  std::function<void(const fs::path& folder)> breakIt;
  // A piece that the one message must contain.
  const char* says;
};

TEST_F(RecitationChoiceTest, AGoneOrBrokenRecitationGivesWayToTheArchivesOwnWithOneMessage) {
  // Rebuilds the table from ToneTable with the change applied, truncating the old file.
  const auto rewrite = [](const fs::path& folder, const std::function<void(std::vector<std::string>&)>& change) {
    std::vector<std::string> lines = ToneTable();
    change(lines);
    std::ofstream table(folder / kRecitationSegmentFile, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) table << line << "\n";
  };
  const std::vector<TBrokenCase> cases = {
      {"folder removed", [](const fs::path& folder) { fs::remove_all(folder); }, "is not installed"},
      {"name line lost",
       [](const fs::path& folder) { std::ofstream(folder / kRecitationDescriptionFile) << "verses=571\n"; },
       "qari-dua/Recitation.conf has no name= line"},
      {"table removed", [](const fs::path& folder) { fs::remove(folder / kRecitationSegmentFile); },
       "Segment.qtx: the file is missing"},
      {"table of random bytes",
       [](const fs::path& folder) {
         std::string bytes(4096, '\0');
         // Fills 4096 bytes from their index, so the file is the same on each run and is not a
         // text table.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
         std::ofstream(folder / kRecitationSegmentFile, std::ios::binary | std::ios::trunc) << bytes;
       },
       "Segment.qtx is not a text table"},
      {"a line short", [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines.pop_back(); }); },
       "Segment.qtx has 570 lines; it must have 571"},
      {"a line too many", [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines.push_back(lines[0]); }); },
       "Segment.qtx has 572 lines; it must have 571"},
      {"the folder a link to one elsewhere",
       [](const fs::path& folder) {
         // Moves the real folder out of the installed folder and leaves a link in its place. This
         // is reported like a removed folder.
         const fs::path elsewhere = folder.parent_path().parent_path() / "elsewhere";
         fs::rename(folder, elsewhere);
         fs::create_directory_symlink(elsewhere, folder);
       },
       "is not installed"},
      {"a position not a number",
       [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines[9] = "tone.wav;0;2o"; }); },
       "Segment.qtx line 10: field 3: "},
      {"no end position", [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines[0] = "tone.wav;0"; }); },
       "Segment.qtx line 1: needs an audio file name, a start and an end"},
      {"audio name climbing out",
       [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines[7] = "../qari-satu/tone.wav;0;20"; }); },
       "Segment.qtx line 8: the audio file name \"../qari-satu/tone.wav\" leads outside the recitation's folder"},
      {"absolute audio name",
       [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines[570] = "/etc/passwd;0;20"; }); },
       "Segment.qtx line 571: the audio file name \"/etc/passwd\" leads outside"},
      {"no verse with audio",
       [&](const fs::path& folder) { rewrite(folder, [](auto& lines) { lines.assign(lines.size(), ""); }); },
       "Segment.qtx has no verse with audio"},
      {"audio name through a link out",
       [&](const fs::path& folder) {
         // "out" links to the sibling qari-satu folder, so "out/tone.wav" has no ".." yet still
         // resolves outside the recitation's folder.
         fs::create_directory_symlink(folder.parent_path() / "qari-satu", folder / "out");
         rewrite(folder, [](auto& lines) { lines[3] = "out/tone.wav;0;20"; });
       },
       "Segment.qtx line 4: the audio file name \"out/tone.wav\" leads outside"},
  };
  // Stays installed through every case; the link case points into its folder.
  Install("Qari Satu");
  for (const TBrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case installs Qari Dua from scratch and removes it at the end, so no damage carries
    // over to the next case.
    const fs::path folder = Install("Qari Dua");
    c.breakIt(folder);
    Remember("Qari Dua");
    // Cleared so each case counts only its own messages.
    messages_.clear();

    TFormAppMain& main = Open();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("\"Qari Dua\""), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find(c.says), std::string::npos) << messages_[0];
    ExpectArchiveRecitation();
    EXPECT_EQ(main.btnRecitation.Caption(), LanguageText("Main", "Built-in Recitation"));
    // The choice stays: the recitation is back once it is repaired.
    EXPECT_EQ(TUserSettings::Load().Value(kRecitationSetting), "Qari Dua");
    // The windows close before the folder goes, so the next case's Open builds new ones.
    windows_.reset();
    fs::remove_all(folder);
  }
}

// The remembered name comes from a file anyone can edit: the message shows it
// escaped and cut short, not whole with its control characters.
TEST_F(RecitationChoiceTest, AnUnknownRememberedNameIsShownEscapedAndCutShort) {
  // An escape sequence followed by 100000 x's.
  Remember("\x1b[31m" + std::string(100000, 'x'));
  Open();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].find('\x1b'), std::string::npos);
  // The name is quoted, with the escape written as \x1b and followed by its x's.
  EXPECT_NE(messages_[0].find("\"\\x1b[31mxxx"), std::string::npos) << messages_[0].substr(0, 200);
  // Under 1000 characters, so the 100000 x's must have been cut.
  EXPECT_LT(messages_[0].size(), 1000u);
  ExpectArchiveRecitation();
}

TEST_F(RecitationChoiceTest, F7PassesOverABrokenRecitationWithAMessage) {
  // Qari Dua has 570 lines, so F7 passes over it to Qari Satu with one message.
  Install("Qari Dua", [](auto& lines) { lines.pop_back(); });
  Install("Qari Satu");
  Open();
  Run({"F7"});
  EXPECT_EQ(RecitationName, "Qari Satu");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("\"Qari Dua\""), std::string::npos) << messages_[0];
}

// A recitation without Al-Faatihah and surah 78 (empty lines): the archive's
// own recites them from the program folder, which the player says once.
TEST_F(RecitationChoiceTest, ASurahTheRecitationLacksIsRecitedByTheArchivesOwnAndSaidOnce) {
  // The index of surah 79's first verse, which is also the number of lines before it that are left
  // empty.
  const int firstOf79 = SurahFirstVerse[78];
  const fs::path folder = Install("Qari Dua", [&](auto& lines) { std::fill_n(lines.begin(), firstOf79, ""); });
  Remember("Qari Dua");
  TFormAppMain& main = Open();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(RecitationName, "Qari Dua");
  // An empty line is filled from the archive, while the first line of surah 79 keeps the tone
  // table's line.
  EXPECT_EQ(SegmentLines[0], archiveFirstLine_);
  EXPECT_EQ(SegmentLines[firstOf79], ToneTable()[firstOf79]);
  EXPECT_EQ(VerseAudioFolder(0), AppFolder);
  EXPECT_EQ(VerseAudioFolder(firstOf79), IncludeTrailingPathDelimiter(folder.string()));

  Run({"Enter"});
  // Verse 0 lacks audio in the recitation, so the player opens a file under AppFolder.
  EXPECT_EQ(main.Reciter.FileName().rfind(AppFolder, 0), 0u) << main.Reciter.FileName();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Qari Dua"), std::string::npos) << messages_[0];
  // The message names the surahs recited by the archive's own, here 1 and 78.
  EXPECT_NE(messages_[0].find(": 1, 78."), std::string::npos) << messages_[0];
  main.btnStop.OnClick();
  Run({"Enter"});
  // Playing again after Stop adds no second message.
  EXPECT_EQ(messages_.size(), 1u);
}

// The real device opens the user's file and plays the verse to its end.
TEST_F(RecitationChoiceTest, TheUsersRecitationPlaysItsOwnFile) {
  const fs::path folder = Install("Qari Dua");
  Remember("Qari Dua");
  TFormAppMain& main = Open();
  const std::vector<std::string> lines = Run({"Enter"});
  // The file comes from the recitation's own folder, not from AppFolder.
  EXPECT_EQ(main.Reciter.FileName(), (folder / "tone.wav").string());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(StateFields(lines[0])["playing"], "1");
  EXPECT_TRUE(messages_.empty()) << messages_.front();

  // Switching stops the recitation first.
  Run({"F7"});
  // F7 left the player stopped.
  EXPECT_FALSE(main.IsPlaying());
}

}  // namespace
}  // namespace lumaqi
