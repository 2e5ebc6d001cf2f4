// Loads arbitrary bytes into both kinds of line list and looks names up in them.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/base/StringList.h"

namespace {

// A list item never holds a line break or a NUL.
template <class List>
void CheckItems(const List& list) {
  for (int i = 0; i < list.Count(); ++i) {
    for (auto c : list[i]) {
      if (c == '\r' || c == '\n' || c == 0 || (sizeof(c) > 1 && c == 0x2028)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);

  lumaqi::TStringList list;
  list.LoadFromBytes(bytes);
  CheckItems(list);
  if (list.Count() > 0) {
    const std::string& first = list[0];
    const auto equals = first.find('=');
    // The first item's own name must find the first item's value.
    if (equals != std::string::npos && list.Values(first.substr(0, equals)) != first.substr(equals + 1)) {
      std::abort();
    }
  }

  lumaqi::TWideStringList wide;
  wide.LoadFromBytes(bytes);
  CheckItems(wide);
  if (wide.Count() > 0) (void)wide.Values(wide[wide.Count() - 1]);
  return 0;
}
