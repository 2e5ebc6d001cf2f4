#pragma once
// The user's own settings: name=value lines in Lumaqi.conf under the user's
// settings folder ($XDG_CONFIG_HOME/Velmoran/Lumaqi/). Every per-user choice
// (memorization, zoom, language, translation, recitation) lives here; the
// program folder's Lumaqi.conf stays the system default.
//
// The file is read whole, changed in memory and written back whole and
// atomically; lines the program does not know are kept as they were. The
// archive password never comes from or goes into this file.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumaqi {

class TUserSettings {
 public:
  // folder + "Lumaqi.conf"; an absent file gives no values. Throws
  // lumaqi::Exception naming the file when it exists but cannot be read.
  static TUserSettings Load(const std::string& folder);
  // The same from GetUserConfigFolder().
  static TUserSettings Load();

  const std::string& FileName() const { return fileName_; }

  // The text after "=" of the last line with this name (case ignored), or
  // nothing; always nothing for ArchivePassword.
  std::optional<std::string> Value(std::string_view name) const;
  // Checked reading of one key, for the settings of every feature: an absent or
  // empty value gives nothing; a bad one is reported on stderr with the file,
  // the key and the value, and gives nothing too, so the caller keeps its
  // default and the program still starts.
  // A whole decimal number from min to max.
  std::optional<int> IntValue(std::string_view name, int min, int max) const;
  // One of the given words (case ignored), returned as the word is given.
  std::optional<std::string> ChoiceValue(std::string_view name,
                                         std::initializer_list<std::string_view> choices) const;
  // Reports a value of the file that a caller's own check refused, as the
  // checked readers do: "is not <expected>; the default is used instead".
  void ReportBadValue(std::string_view name, const std::string& value, const std::string& expected) const;

  // Replaces every line of that name with one "name=value" line where the
  // first stood, or adds it at the end. Throws for ArchivePassword.
  void Set(std::string_view name, const std::string& value);
  void Remove(std::string_view name);

  // Writes the file atomically, creating its folder. Throws lumaqi::Exception
  // naming the file when it cannot.
  void Save() const;

 private:
  std::string fileName_;
  std::vector<std::string> lines_;
};

// Whether a written file must survive a power loss: a file that lives only for
// one run need not wait for the disk.
enum class TDurability { Flushed, Unflushed };

// Writes the bytes to a new file beside path and renames it over path, so a
// reader finds the old file or the new one, never a part of one. Creates the
// folder. Throws lumaqi::Exception naming path when it cannot.
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         TDurability durability = TDurability::Flushed);

}  // namespace lumaqi
