// uxiv: the maintainers' view of a content archive. Lists, prints and extracts
// entries, and packs files into a new archive.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "platform/base/UserSettings.h"
#include "tools/common/ToolMain.h"

namespace lumaqi {
namespace {

const char* const UsageText =
    "usage: uxiv [--password PW] list ARCHIVE\n"
    "       uxiv [--password PW] cat ARCHIVE NAME\n"
    "       uxiv [--password PW] extract ARCHIVE DIR\n"
    "       uxiv [--password PW] pack ARCHIVE [--title T] [--plain] FILE...\n"
    "Without --password the password is $LUMAQI_ARCHIVE_PASSWORD when set, else\n"
    "the line ArchivePassword=... of Lumaqi.conf beside uxiv.\n";

struct TCommandLine {
  std::optional<std::string> password;
  std::string command;
  std::vector<std::string> operands;
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  std::size_t i = 0;
  if (i < args.size() && args[i] == "--password") {
    if (i + 1 >= args.size()) throw EUsage();
    line.password = args[i + 1];
    i += 2;
  }
  if (i >= args.size()) throw EUsage();
  line.command = args[i++];
  line.operands.assign(args.begin() + long(i), args.end());
  return line;
}

std::string ArchivePassword(const TCommandLine& line) { return ToolArchivePassword(line.password); }

// Control characters in a name are shown as \xNN so one entry stays one line.
std::string Printable(const std::string& name) {
  static const char Hex[] = "0123456789abcdef";
  std::string shown;
  for (unsigned char c : name) {
    if (c >= 0x20 && c != 0x7F) {
      shown += char(c);
      continue;
    }
    shown += "\\x";
    shown += Hex[c >> 4];
    shown += Hex[c & 15];
  }
  return shown;
}

void OpenArchive(TUxiv& archive, const std::string& fileName, const std::string& password) {
  if (!archive.Open(fileName, password))
    throw Exception("cannot open " + fileName + ": not a valid archive or wrong password");
}

int List(const TCommandLine& line) {
  if (line.operands.size() != 1) throw EUsage();
  TUxiv archive;
  OpenArchive(archive, line.operands[0], ArchivePassword(line));
  for (const UxivEntry& entry : archive.Directory())
    std::cout << entry.DataSize << '\t' << Printable(entry.EntryName) << '\n';
  return 0;
}

int Cat(const TCommandLine& line) {
  if (line.operands.size() != 2) throw EUsage();
  TUxiv archive;
  OpenArchive(archive, line.operands[0], ArchivePassword(line));
  std::vector<std::uint8_t> data;
  archive.ReadEntry(data, line.operands[1]);
  // An empty entry writes nothing: fwrite must not be handed the null data of an empty vector.
  const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), stdout) == data.size();
  if (!written || std::fflush(stdout) != 0) throw Exception("cannot write to standard output");
  return 0;
}

// A file name that stays inside the target folder: path separators and control
// characters become "_", and so do leading dots (no "..", no hidden files). A
// name met before gets "~2", "~3", ... so no entry overwrites another.
std::string SafeFileName(const std::string& entryName, const std::set<std::string>& used) {
  std::string name = entryName.empty() ? "_" : entryName;
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i) name[i] = '_';
  if (!used.contains(name)) return name;
  for (int n = 2;; ++n) {
    const std::string suffix = "~" + std::to_string(n);
    // Keep the result within the 255 bytes a file name may have.
    const std::string candidate = name.substr(0, UxivMaxNameLength - suffix.size()) + suffix;
    if (!used.contains(candidate)) return candidate;
  }
}

// A new file renamed into place: a link already in the folder under that name
// is replaced, never written through to a file outside.
void WriteEntryFile(TUxiv& archive, int index, const std::string& fileName) {
  std::vector<std::uint8_t> data;
  archive.ReadEntryAt(data, index);
  WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

int Extract(const TCommandLine& line) {
  if (line.operands.size() != 2) throw EUsage();
  TUxiv archive;
  OpenArchive(archive, line.operands[0], ArchivePassword(line));
  const std::filesystem::path folder = line.operands[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) throw Exception("cannot create the folder " + folder.string());
  std::set<std::string> used;
  const std::vector<std::string>& names = archive.EntryNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string fileName = SafeFileName(names[i], used);
    used.insert(fileName);
    if (fileName != names[i])
      std::cerr << "entry " << i << " \"" << Printable(names[i]) << "\" extracted as \"" << Printable(fileName)
                << "\"\n";
    WriteEntryFile(archive, int(i), (folder / fileName).string());
  }
  return 0;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName) {
  if (!std::filesystem::is_regular_file(fileName)) throw Exception("cannot read " + fileName + ": not a file");
  std::ifstream in(fileName, std::ios::binary);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) throw Exception("cannot read " + fileName);
  return data;
}

int Pack(const TCommandLine& line) {
  if (line.operands.empty()) throw EUsage();
  TUxivWriter writer(ArchivePassword(line));
  std::size_t i = 1;
  for (; i < line.operands.size(); ++i) {
    const std::string& option = line.operands[i];
    if (option == "--plain") {
      writer.SetEncrypted(false);
    } else if (option == "--title" && i + 1 < line.operands.size()) {
      writer.SetTitle(line.operands[++i]);
    } else if (option == "--") {
      ++i;
      break;
    } else if (option.starts_with("--")) {
      throw EUsage();
    } else {
      break;
    }
  }
  if (i >= line.operands.size()) throw EUsage();
  for (; i < line.operands.size(); ++i) {
    const std::string& file = line.operands[i];
    writer.AddEntry(std::filesystem::path(file).filename().string(), ReadWholeFile(file));
  }
  writer.SaveToFile(line.operands[0]);
  return 0;
}

int Run(const std::vector<std::string>& args) {
  const TCommandLine line = ParseCommandLine(args);
  if (line.command == "list") return List(line);
  if (line.command == "cat") return Cat(line);
  if (line.command == "extract") return Extract(line);
  if (line.command == "pack") return Pack(line);
  throw EUsage();
}

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  return lumaqi::RunTool(argc, argv, {lumaqi::UsageText, lumaqi::UsageText, "", "\n"}, lumaqi::Run);
}
