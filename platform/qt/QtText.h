#pragma once
// Conversions of the program's text to Qt strings.
#include <QString>
#include <string>
#include <string_view>

namespace lumaqi {

QString WideToQString(std::u16string_view text);
// 8-bit text is in the ANSI code page.
QString AnsiToQString(std::string_view text);

// A file path between the program's bytes and Qt, in the file-system encoding:
// a folder name need not be UTF-8 (a Latin-1 home folder is legal).
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace lumaqi
