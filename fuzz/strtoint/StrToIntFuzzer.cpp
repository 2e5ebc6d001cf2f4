// Converts arbitrary text and checks the result against the C library's conversion.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/SysUtils.h"

namespace {

// What strtoll makes of a plain decimal text (blanks, sign, digits only); false for
// anything else or a value outside 32 bits.
bool PlainDecimal(const std::string& text, std::int32_t& value) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  if (text[at] == '+' || text[at] == '-') ++at;
  if (at == text.size() || text.find_first_not_of("0123456789", at) != std::string::npos) return false;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<std::int32_t>(parsed);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::int32_t expected = 0;
  const bool decimal = PlainDecimal(text, expected);
  try {
    const std::int32_t value = lumaqi::StrToInt(text);
    if (decimal && value != expected) std::abort();
  } catch (const lumaqi::EConvertError& e) {
    if (decimal) std::abort();
    // what() is a C string: an embedded NUL ends the message there.
    const std::string message = "'" + text + "' is not a valid integer value";
    if (std::strcmp(e.what(), message.c_str()) != 0) std::abort();
  }
  return 0;
}
