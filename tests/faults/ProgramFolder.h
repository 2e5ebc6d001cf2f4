#pragma once
// A program folder of its own for each fault: the default content of the build
// copied (archive, settings, audio) with the player beside it, and folders for
// the user's data, home and temporary files, so that a run can be checked for
// what it leaves behind.
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumaqi::test {

using TBytes = std::vector<std::uint8_t>;

// The build's program folder, LUMAQI_BIN_DIR.
std::string BinFolder();

TBytes Bytes(const std::string& text);

// Every file below the folder with its size, as "relative/path size" lines.
std::vector<std::string> Listing(const QString& folder);

class TProgramFolder {
 public:
  TProgramFolder();

  std::filesystem::path Program() const { return Path("program"); }
  QString Root() const { return root_.path(); }
  std::filesystem::path Path(const char* sub) const;
  QString QPath(const char* sub) const;
  const std::string& Password() const { return password_; }

  // Packs the archive again with the entries changed: a value replaces or adds
  // an entry, no value removes it.
  void ChangeEntries(const std::map<std::string, std::optional<TBytes>>& changes) const;
  // The entry as the default content has it.
  TBytes Entry(const std::string& name) const;
  void WriteFile(const std::string& relativeName, const std::string& text) const;

 private:
  QTemporaryDir root_;
  std::string password_;
};

}  // namespace lumaqi::test
