#pragma once
// Conversions of the program's text to Qt strings.
#include <QString>
#include <string>
#include <string_view>

namespace lumaqi {

QString WideToQString(std::u16string_view text);
// 8-bit text is in the ANSI code page.
QString AnsiToQString(std::string_view text);

}  // namespace lumaqi
