#pragma once
// Conversions of the program's text to Qt strings.
#include <QString>
#include <string>
#include <string_view>

namespace lumaqi {

QString WideToQString(std::u16string_view text);
// 8-bit text is in the ANSI code page.
QString AnsiToQString(std::string_view text);

// A file path for Qt, in the file-system encoding, never taken as UTF-8 text.
QString PathToQString(const std::string& path);

}  // namespace lumaqi
