/*
 * Tests the archive reader TUxiv against files written by TUxivWriter, or by RawArchive with
 * header and record fields set by hand. The tests cover round trips in enciphered and plain form,
 * case-insensitive lookup, the exact wording of read errors, and refusal of archives whose counts,
 * offsets or sizes do not fit the file. Each test works in its own TempFolder, which deletes
 * itself. Messages are compared in full, so any change of wording in the reader breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "tests/archive/ArchiveFixture.h"

namespace lumaqi {
namespace {

using test::Bytes;
using test::Pattern;
using test::Text;

// The password is exactly sixteen characters, the length the cipher's key takes.
const std::string Password = "Lumaqi test key!";

struct NamedEntry {
  std::string name;
  Bytes data;
};

// Sizes around the block length: empty, tail only, one block, block plus tail, several blocks.
std::vector<NamedEntry> SampleEntries() {
  // The data sizes 0, 5, 8, 12, 13, 16 and 1000 cover an 8-byte block with and without a tail.
  return {{"Quran.qtx", Pattern(1000, 1)}, {"Empty.qtx", {}},        {"Tiny.qtx", Text("abcde")},
          {"Block.bin", Pattern(8, 2)},    {"Twelve.bin", Pattern(12, 3)}, {"Thirteen.bin", Pattern(13, 4)},
          {"Sixteen.bin", Pattern(16, 5)}};
}

// Every call writes to the same Sample.uxiv, replacing the previous archive in that folder.
std::string WriteArchive(const test::TempFolder& folder, const std::vector<NamedEntry>& entries, bool encrypted = true,
                         const std::string& password = Password) {
  TUxivWriter writer(password);
  writer.SetTitle("Sample archive");
  writer.SetEncrypted(encrypted);
  for (const NamedEntry& entry : entries) writer.AddEntry(entry.name, entry.data);
  const std::string fileName = folder.File("Sample.uxiv");
  writer.SaveToFile(fileName);
  return fileName;
}

// Only EUxivError is caught, so any other exception escapes and fails the test. "(no error)" makes
// EXPECT_EQ show that no throw happened.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EUxivError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Uxiv, RoundTripThroughTheWriter) {
  test::TempFolder folder;
  const std::vector<NamedEntry> entries = SampleEntries();
  for (bool encrypted : {true, false}) {
    const std::string fileName = WriteArchive(folder, entries, encrypted);
    TUxiv reader;
    ASSERT_TRUE(reader.Open(fileName, Password));
    EXPECT_EQ(reader.Header().Title, "Sample archive");
    EXPECT_EQ(reader.Header().Encrypted, encrypted ? 1 : 0);
    ASSERT_EQ(reader.EntryNames().size(), entries.size());
    const Bytes raw = test::ReadFile(fileName);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(reader.EntryNames()[i], entries[i].name);
      // Filling the stream with "stale" first shows that ReadEntry replaces the contents rather
      // than appending.
      Bytes stream = Text("stale");
      reader.ReadEntry(stream, entries[i].name);
      EXPECT_EQ(stream, entries[i].data) << entries[i].name;
      const UxivEntry& record = reader.Directory()[i];
      // DataOffset and DataSize are absolute positions in the file, so this slice is exactly the
      // stored bytes.
      const Bytes stored(raw.begin() + record.DataOffset, raw.begin() + record.DataOffset + record.DataSize);
      // Entries shorter than a block are stored plain even in an enciphered archive.
      const bool storedPlain = !encrypted || entries[i].data.size() < 8;
      // Entries of 8 bytes or more are expected to differ from their plain bytes only when the
      // archive is enciphered.
      EXPECT_EQ(stored == entries[i].data, storedPlain) << entries[i].name;
    }
    const std::string extracted = folder.File("out.bin");
    // The lowercase name still finds "Quran.qtx".
    reader.ExtractEntry(extracted, "quran.qtx");
    EXPECT_EQ(test::ReadFile(extracted), entries[0].data);
    // Index 1 is Empty.qtx, so the out.bin from the previous step must be cut to zero bytes.
    reader.ExtractEntryAt(extracted, 1);
    EXPECT_EQ(test::ReadFile(extracted), Bytes{}) << "replaced by the empty entry";
  }
}

TEST(Uxiv, LookupIgnoresCaseAndTakesTheFirstMatch) {
  test::TempFolder folder;
  const std::string fileName =
      WriteArchive(folder, {{"Skin.qtx", Text("first")}, {"SKIN.QTX", Text("second")}, {"skin.qtx", Text("third")}});
  TUxiv reader;
  ASSERT_TRUE(reader.Open(fileName, Password));
  for (const std::string name : {"Skin.qtx", "skin.QTX", "SKIN.QTX"}) {
    Bytes stream;
    reader.ReadEntry(stream, name);
    EXPECT_EQ(stream, Text("first")) << name;
  }
  // IndexOfEntry also ignores case and returns the first match. A mere prefix such as "Skin.qt"
  // gives -1.
  EXPECT_EQ(reader.IndexOfEntry("skin.qtx"), 0);
  EXPECT_EQ(reader.IndexOfEntry("Skin.qt"), -1);
}

TEST(Uxiv, EmptyArchiveOpensWithoutEntries) {
  test::TempFolder folder;
  TUxiv reader;
  EXPECT_TRUE(reader.Open(WriteArchive(folder, {}), Password));
  EXPECT_TRUE(reader.EntryNames().empty());
  Bytes stream;
  // With zero entries even index 0 is out of range.
  EXPECT_THROW(reader.ReadEntryAt(stream, 0), EUxivError);
}

TEST(Uxiv, ReadErrorsNameTheEntryAndTheArchive) {
  test::TempFolder folder;
  const std::string fileName = WriteArchive(folder, SampleEntries());
  TUxiv reader;
  ASSERT_TRUE(reader.Open(fileName, Password));
  Bytes stream = Text("kept");
  EXPECT_EQ(ErrorOf([&] { reader.ReadEntry(stream, "Missing.jpg"); }),
            "archive entry \"Missing.jpg\" not found in " + fileName);
  EXPECT_EQ(ErrorOf([&] { reader.ExtractEntry(folder.File("x"), "Missing.jpg"); }),
            "archive entry \"Missing.jpg\" not found in " + fileName);
  // Seven entries allow indices 0..6, so both 7 and -1 fail with the same message.
  EXPECT_EQ(ErrorOf([&] { reader.ReadEntryAt(stream, 7); }),
            "archive entry 7 is out of range: " + fileName + " has 7 entries");
  EXPECT_EQ(ErrorOf([&] { reader.ReadEntryAt(stream, -1); }),
            "archive entry -1 is out of range: " + fileName + " has 7 entries");
  // Failed reads leave the caller's stream untouched.
  EXPECT_EQ(stream, Text("kept"));

  // The file shrinks after it was opened: the read fails rather than hand out short data.
  std::filesystem::resize_file(fileName, std::filesystem::file_size(fileName) - 100);
  // The reader compares against the file as it is at read time, not as it was when opened.
  EXPECT_EQ(ErrorOf([&] { reader.ReadEntry(stream, "Quran.qtx"); }),
            "cannot read entry \"Quran.qtx\" from the archive " + fileName +
                ": the file is missing or shorter than its directory says");
  std::filesystem::remove(fileName);
  // Even the empty entry fails once the file is gone; only the archive's name in the message is
  // checked.
  EXPECT_NE(ErrorOf([&] { reader.ReadEntry(stream, "Empty.qtx"); }).find(fileName), std::string::npos);
  EXPECT_EQ(stream, Text("kept"));

  TUxiv unopened;
  // A reader that never opened anything has its own message.
  EXPECT_EQ(ErrorOf([&] { unopened.ReadEntry(stream, "Quran.qtx"); }),
            "archive entry \"Quran.qtx\" cannot be read: no archive is open");
}

TEST(Uxiv, ExtractReportsAnUnwritableTarget) {
  test::TempFolder folder;
  TUxiv reader;
  ASSERT_TRUE(reader.Open(WriteArchive(folder, SampleEntries()), Password));
  // The parent folder does not exist, so writing fails; only the message prefix is checked.
  const std::string target = folder.File("no-such-folder/out.bin");
  EXPECT_NE(ErrorOf([&] { reader.ExtractEntryAt(target, 0); }).find("cannot write " + target), std::string::npos);
}

TEST(Uxiv, BrokenArchivesDoNotOpen) {
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  // The header is 272 bytes and each record 268, so dataAt = 540, the first byte after a
  // one-record directory.
  const std::int32_t dataAt = std::int32_t(UxivHeaderSize + UxivEntrySize);
  struct Case {
    const char* what;
    std::int32_t entryCount, directoryOffset, dataSize, dataOffset;
    std::size_t filler;  // bytes after the header and the one record
  };
  // With the control case's 10 data bytes at 540 and 10 filler bytes, the entry ends exactly at
  // the end of the file. A size of 11 runs one byte past it, and a count of 2 needs 536 directory
  // bytes where only 278 remain. Max + Max overflows a 32-bit sum.
  const Case cases[] = {
      {"sound archive (control)", 1, 272, 10, dataAt, 10},
      {"entry past the end", 1, 272, 11, dataAt, 10},
      {"negative size", 1, 272, -1, dataAt, 10},
      {"negative offset", 1, 272, 10, -4, 10},
      {"size and offset overflow together", 1, 272, Max, Max, 10},
      {"negative entry count", -1, 272, 10, dataAt, 10},
      {"negative directory offset", 1, -268, 10, dataAt, 10},
      {"directory runs past the end", 2, 272, 10, dataAt, 10},
      {"entry count far beyond the file", Max, 272, 10, dataAt, 10},
      {"directory offset far beyond the file", 1, Max, 10, dataAt, 10},
  };
  test::TempFolder folder;
  const std::string fileName = folder.File("Broken.uxiv");
  for (const Case& c : cases) {
    UxivHeader header;
    header.EntryCount = c.entryCount;
    header.DirectoryOffset = c.directoryOffset;
    UxivEntry record;
    record.EntryName = "Entry.bin";
    record.DataSize = c.dataSize;
    record.DataOffset = c.dataOffset;
    test::WriteFile(fileName, test::RawArchive(Password, header, {record}, c.filler));
    TUxiv reader;
    // This compares pointers, which is true only for the first element of cases.
    const bool sound = c.what == cases[0].what;
    EXPECT_EQ(reader.Open(fileName, Password), sound) << c.what;
    // A refused archive leaves no entry names behind.
    EXPECT_EQ(reader.EntryNames().size(), sound ? 1u : 0u) << c.what;
    // The static CheckArchive must agree with Open in every case.
    EXPECT_EQ(TUxiv::CheckArchive(fileName, Password), sound) << c.what;
  }
}

TEST(Uxiv, UnreadableFilesDoNotOpen) {
  test::TempFolder folder;
  const std::string sound = WriteArchive(folder, SampleEntries());
  const Bytes bytes = test::ReadFile(sound);
  const std::string shortHeader = folder.File("short.uxiv");
  // 271 bytes is one short of the header.
  test::WriteFile(shortHeader, Bytes(bytes.begin(), bytes.begin() + 271));
  const std::string truncatedDirectory = folder.File("truncated.uxiv");
  // The file holds the header, three full records and 100 more bytes, while seven records are
  // listed.
  test::WriteFile(truncatedDirectory, Bytes(bytes.begin(), bytes.begin() + 272 + 268 * 3 + 100));
  struct Case {
    std::string fileName, password;
  };
  // The cases are an empty name, a missing file, a folder, a short header, a truncated directory,
  // a wrong password and an empty password.
  const Case cases[] = {{"", Password},
                        {folder.File("missing.uxiv"), Password},
                        {folder.Path().string(), Password},
                        {shortHeader, Password},
                        {truncatedDirectory, Password},
                        {sound, "wrong password"},
                        {sound, ""}};
  for (const Case& c : cases) {
    TUxiv reader;
    EXPECT_FALSE(reader.Open(c.fileName, c.password)) << c.fileName << " / " << c.password;
    EXPECT_TRUE(reader.EntryNames().empty());
    // After a failed Open the header keeps its default value of Encrypted = 1.
    EXPECT_EQ(reader.Header().Encrypted, 1) << "the empty header stays";
  }
}

}  // namespace
}  // namespace lumaqi
