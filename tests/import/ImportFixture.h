#pragma once
// The importer's test fixture: the small archive of the content checker's tests
// (every verse "ab cd ef", 78:1 with a pause sign), one 500 ms WAV file per
// carried verse, and the helpers that read what an import wrote.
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
#include "platform/base/SysUtils.h"
#include "tests/archive/ArchiveFixture.h"
#include "tests/data_check/ContentSet.h"
#include "tests/support/CommandRun.h"
#include "tools/lumaqi-check/ContentCheck.h"
#include "import/RecitationImport.h"

namespace lumaqi::test {

namespace fs = std::filesystem;

inline const std::string kPassword = "importpassword";
inline const std::string kTitle = "Lumaqi test content";
constexpr int kVerseMs = 500;
// 78:1 reads "ab cd <sign> ef gh": four numbered words, the pause sign unnumbered.
constexpr int kSignVerse = 7;

inline std::string VerseFile(int verse) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d%03d.wav", SurahOfVerse(verse), VerseInSurah(verse));
  return name;
}

inline void WriteTone(const fs::path& path, int ms) {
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
inline Bytes QuranText(bool signs = true) {
  Bytes bytes{0xFF, 0xFE};
  const std::u16string signVerse = signs ? u"ab cd \uE21B ef gh\r\n" : u"ab cd ef gh\r\n";
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    for (char16_t c : verse == kSignVerse ? signVerse : std::u16string(u"ab cd ef\r\n")) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  return bytes;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::string Joined(const std::vector<TNoted>& list) {
  std::string text;
  for (const TNoted& noted : list) text += noted.name + ": " + noted.reason + "\n";
  return text;
}

// What the import noted besides the verses left untimed for want of timings.
inline std::string Notes(const TImportReport& report) {
  std::vector<TNoted> notes = report.ignoredFiles;
  notes.insert(notes.end(), report.ignoredTimings.begin(), report.ignoredTimings.end());
  for (const TNoted& verse : report.oneSegmentVerses)
    if (verse.reason != "no word timings") notes.push_back(verse);
  notes.insert(notes.end(), report.clampedEnds.begin(), report.clampedEnds.end());
  notes.insert(notes.end(), report.movedStarts.begin(), report.movedStarts.end());
  return Joined(report.errors) + Joined(notes);
}

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

inline std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

inline std::string Timings(int surah, int ayah, const std::string& segments) {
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
    TImportSettings settings{Verses(), Source(), kPassword, {}, Program() / "Lumaqi.uxiv", "", "", ""};
    if (fs::exists(TimingsFile())) settings.timings.push_back(TimingsFile());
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

}  // namespace lumaqi::test
