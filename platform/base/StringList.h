#pragma once
// Lists of text lines loaded from bytes, with name=value lookup.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumaqi {

// The accessors both lists share; String is std::string or std::u16string.
template <class String>
class TBasicStringList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws lumaqi::Exception for an index outside 0..Count()-1: "List index out
  // of bounds (i)", or for a named list "Quran.qtx has no line 572 (it has 571 lines)".
  const String& Strings(int index) const;
  const String& operator[](int index) const { return Strings(index); }
  void Add(String item) { FItems.push_back(std::move(item)); }
  void Clear() { FItems.clear(); }

  // The text after the first "=" of the first item whose text before that "=" equals
  // the name, case ignored; "" when no item has the name. Nothing is trimmed, so a
  // blank before "=" belongs to the name.
  String Values(std::basic_string_view<typename String::value_type> name) const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // What the list holds, for its errors: the file or archive entry it was read from.
  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }

 protected:
  // Replaces the items with the lines of the text: breaks are CR LF, LF, CR and (in
  // wide text) U+2028; a break at the very end adds no empty item; a NUL ends the text.
  void SetText(std::basic_string_view<typename String::value_type> text);

 private:
  std::vector<String> FItems;
  std::string FName;
};

// 8-bit lines, bytes kept as they are (ANSI code page, no byte-order mark handling).
class TStringList : public TBasicStringList<std::string> {
 public:
  void LoadFromBytes(std::span<const std::uint8_t> bytes);
};

// UTF-16 lines. The bytes are read by their byte-order mark: FF FE UTF-16 LE, FE FF
// UTF-16 BE, EF BB BF UTF-8; without one, in the ANSI code page.
class TWideStringList : public TBasicStringList<std::u16string> {
 public:
  void LoadFromBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace lumaqi
