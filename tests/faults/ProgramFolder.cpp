/*
 * Gives each test its own copy of the build's program folder inside a fresh temporary directory
 * under the current folder, which QTemporaryDir removes when the object goes. The constructor
 * creates the sibling folders, copies the archive, settings and audio, puts the player beside them
 * and reads the archive password from the copy. ChangeEntries and Entry use that password to open
 * and repack the copied archive. Listing and Bytes are free helpers for comparing folder contents
 * and building entry data.
 */
#include "tests/faults/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "platform/base/Settings.h"

namespace lumaqi::test {

namespace fs = std::filesystem;

std::string BinFolder() {
  // getenv gives null when the variable is unset; the current folder is used then.
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return folder != nullptr ? folder : ".";
}

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

std::vector<std::string> Listing(const QString& folder) {
  std::vector<std::string> files;
  // Hidden and System files are included and subfolders are walked, so that anything a run leaves
  // behind shows up.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    // Each line is the path relative to the folder and the size in bytes, for example "home/x.conf
    // 12".
    files.push_back(QDir(folder).relativeFilePath(it.filePath()).toStdString() + " " +
                    std::to_string(it.fileInfo().size()));
  }
  // Iteration order is not fixed, so the lines are sorted to let two listings compare equal.
  std::sort(files.begin(), files.end());
  return files;
}

TProgramFolder::TProgramFolder() : root_(QDir::currentPath() + "/fault-XXXXXX") {
  for (const char* sub : {"program", "data", "home", "tmp", "runtime"}) QDir(root_.path()).mkpath(sub);
  // Only the owner may read, write and enter the runtime folder.
  QFile::setPermissions(QPath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const fs::path bin = BinFolder();
  fs::copy(bin / "Lumaqi.uxiv", Program() / "Lumaqi.uxiv");
  fs::copy(bin / "Lumaqi.conf", Program() / "Lumaqi.conf");
  fs::copy(bin / "audio", Program() / "audio", fs::copy_options::recursive);
  std::error_code linkFailed;  // another file system: copy instead
  // A hard link saves copying the player; it fails across file systems, and then the file is
  // copied.
  fs::create_hard_link(bin / "lumaqi", Program() / "lumaqi", linkFailed);
  if (linkFailed) fs::copy(bin / "lumaqi", Program() / "lumaqi");
  // The password is read from the copy, so that Entry and ChangeEntries can open the archive they
  // change.
  password_ = ReadArchivePassword(Program().string() + "/");
}

fs::path TProgramFolder::Path(const char* sub) const { return fs::path(root_.path().toStdString()) / sub; }

QString TProgramFolder::QPath(const char* sub) const { return QString::fromStdString(Path(sub).string()); }

void TProgramFolder::ChangeEntries(const std::map<std::string, std::optional<TBytes>>& changes) const {
  const std::string archive = (Program() / "Lumaqi.uxiv").string();
  TUxiv reader;
  ASSERT_TRUE(reader.Open(archive, password_));
  TUxivWriter writer(password_);
  writer.SetTitle(reader.Header().Title);
  // A working copy lets each name found in the archive be erased, so that what is left afterwards
  // is the set of entries to add.
  std::map<std::string, std::optional<TBytes>> pending = changes;
  for (const std::string& name : reader.EntryNames()) {
    TBytes data;
    reader.ReadEntry(data, name);
    const auto change = pending.find(name);
    if (change == pending.end()) {
      writer.AddEntry(name, std::move(data));
      continue;
    }
    // An empty optional drops the entry: nothing is written for it.
    if (change->second) writer.AddEntry(name, *change->second);
    pending.erase(change);
  }
  // New entries come after the existing ones, in the map's key order; removing a name the archive
  // lacks fails the test.
  for (const auto& [name, data] : pending) {
    ASSERT_TRUE(data.has_value()) << name << " is not in the archive";
    writer.AddEntry(name, *data);
  }
  writer.SaveToFile(archive);
}

TBytes TProgramFolder::Entry(const std::string& name) const {
  TUxiv reader;
  TBytes data;
  // If the archive does not open, the result stays empty.
  if (reader.Open((Program() / "Lumaqi.uxiv").string(), password_)) reader.ReadEntry(data, name);
  return data;
}

void TProgramFolder::WriteFile(const std::string& relativeName, const std::string& text) const {
  QFile file(QString::fromStdString((Program() / relativeName).string()));
  // Truncate drops any earlier content; the name is relative to the program folder.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.data(), qint64(text.size()));
}

}  // namespace lumaqi::test
