/*
 * Keeps a per-user settings file as a list of raw lines and writes files by replacing them whole.
 * Load reads the lines once; Value and the checked readers search them, Set and Remove edit them
 * in memory, and Save joins them with line feeds and hands the text to WriteFileAtomically. That
 * function writes a temporary file beside the target and renames it over the target. Name matching
 * everywhere goes through HasName and SameName, so case is ignored and only the text before the
 * first "=" counts as a name.
 */
#include "platform/base/UserSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/base/Folders.h"
#include "platform/base/ShownText.h"
#include "platform/base/SmallFile.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr std::string_view kPasswordName = "ArchivePassword";

bool SameName(std::string_view a, std::string_view b) {
  // Lengths are compared first, then each pair of bytes after std::tolower, so letters match
  // whatever their case.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// True for a "name=value" line of that name; a line without "=" has no name.
bool HasName(std::string_view line, std::string_view name) {
  const auto equals = line.find('=');
  return equals != std::string_view::npos && SameName(line.substr(0, equals), name);
}

// Splits on LF and drops one CR before each break, so CR LF files read the same: "a\r\nb\n" gives
// "a" and "b". A final break adds no empty line, and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
  throw Exception("Cannot write the file " + path + ": " + std::strerror(error));
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried, and a short write loops until the rest of the
    // bytes have gone out.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowWriteError(path, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, TDurability durability) {
  const std::filesystem::path target(path);
  if (target.has_parent_path() && !ForceDirectories(target.parent_path().string())) {
    throw Exception("Cannot create the folder " + target.parent_path().string() + " for " + path);
  }
  // mkstemp creates the file exclusively (O_CREAT | O_EXCL), so a link planted
  // under the temporary name is never followed; rename then replaces a link at
  // path itself instead of writing through it.
  std::string temporary = path + ".XXXXXX";
  // mkostemp replaces the six X's inside temporary in place, so temporary then names the file it
  // actually created; O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) ThrowWriteError(path, errno);
  // Any failure before the rename closes and deletes the temporary file, so the target is left
  // untouched.
  try {
    WriteAll(fd, bytes, path);
    if (durability == TDurability::Flushed && ::fsync(fd) != 0) ThrowWriteError(path, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // errno is saved before unlink, which may overwrite it, so the message reports the close or
    // rename failure.
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowWriteError(path, error);
  }
}

TUserSettings TUserSettings::Load(const std::string& folder) {
  TUserSettings settings;
  settings.fileName_ = IncludeTrailingPathDelimiter(folder) + "Lumaqi.conf";
  std::error_code absent;
  // symlink_status looks at the link itself, and its error_code form does not throw. A path whose
  // status cannot be read counts as absent and gives empty settings.
  if (!std::filesystem::exists(std::filesystem::symlink_status(settings.fileName_, absent))) return settings;
  try {
    // Only lumaqi::Exception is caught and thrown again with the file name in front; other
    // exceptions pass through unchanged.
    settings.lines_ = SplitLines(ReadSmallFile(settings.fileName_, kSettingsFileLimit));
  } catch (const Exception& problem) {
    throw Exception("Cannot read the settings file " + settings.fileName_ + ": " + problem.what());
  }
  return settings;
}

TUserSettings TUserSettings::Load() { return Load(GetUserConfigFolder()); }

std::optional<std::string> TUserSettings::Value(std::string_view name) const {
  if (SameName(name, kPasswordName)) return std::nullopt;
  // The search runs from the end, so when the file repeats a name, its last line wins.
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    // HasName guarantees that the "=" stands right after the name, so skipping name.size() + 1
    // characters leaves exactly the value; "Zoom=" gives an empty string.
    if (HasName(*line, name)) return line->substr(name.size() + 1);
  }
  return std::nullopt;
}

void TUserSettings::ReportBadValue(std::string_view name, const std::string& value, const std::string& expected) const {
  std::cerr << ShownLine(fileName_) << ": " << name << "=" << ShownText(value) << " is not " << ShownLine(expected)
            << "; the default is used instead.\n";
}

std::optional<int> TUserSettings::IntValue(std::string_view name, int min, int max) const {
  const std::optional<std::string> value = Value(name);
  if (!value || value->empty()) return std::nullopt;
  // Only plain digits, with at most one leading "-", pass: "+5", " 5" and a lone "-" are all
  // reported as bad.
  const bool digits = std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                      ((*value)[0] == '-' && value->size() > 1 &&
                       std::all_of(value->begin() + 1, value->end(), [](char c) { return c >= '0' && c <= '9'; }));
  // At most ten characters keeps std::stoll far from overflow; "12345678901" is reported instead
  // of converted.
  if (digits && value->size() <= 10) {
    const long long number = std::stoll(*value);
    if (number >= min && number <= max) return static_cast<int>(number);
  }
  ReportBadValue(name, *value,
                 "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return std::nullopt;
}

std::optional<std::string> TUserSettings::ChoiceValue(std::string_view name,
                                                      std::initializer_list<std::string_view> choices) const {
  const std::optional<std::string> value = Value(name);
  if (!value || value->empty()) return std::nullopt;
  std::string expected;
  for (const std::string_view choice : choices) {
    if (SameName(*value, choice)) return std::string(choice);
    // The list of choices is used only when none matched, and by then every choice has been
    // appended to it.
    expected += (expected.empty() ? "" : ", ") + std::string(choice);
  }
  ReportBadValue(name, *value, "one of " + expected);
  return std::nullopt;
}

void TUserSettings::Set(std::string_view name, const std::string& value) {
  if (SameName(name, kPasswordName)) throw Exception("The archive password is not a per-user setting");
  const std::string line = std::string(name) + "=" + value;
  const auto named = [&](const std::string& l) { return HasName(l, name); };
  const auto first = std::find_if(lines_.begin(), lines_.end(), named);
  if (first == lines_.end()) {
    lines_.push_back(line);
    return;
  }
  *first = line;
  // The first line keeps its place with the new text, and later lines of that name are removed:
  // lines a, Zoom=1, b, zoom=2 become a, Zoom=3, b after Set("Zoom", "3").
  lines_.erase(std::remove_if(first + 1, lines_.end(), named), lines_.end());
}

void TUserSettings::Remove(std::string_view name) {
  lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return HasName(l, name); }),
               lines_.end());
}

void TUserSettings::Save() const {
  std::string text;
  // Every line, the last included, ends with LF; lines without a name are written back as they
  // were read.
  for (const std::string& line : lines_) text += line + "\n";
  // The default durability, Flushed, makes the bytes reach the disk before the rename puts them in
  // place.
  WriteFileAtomically(fileName_, text);
}

}  // namespace lumaqi
