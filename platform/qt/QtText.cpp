/*
 * Turns program text into QStrings: UTF-16 text as Qt characters, ANSI text through the code-page
 * conversion, and paths through Qt's file-name decoding.
 */
#include "platform/qt/QtText.h"

#include <QFile>

#include "platform/base/CodePage.h"

namespace lumaqi {

QString WideToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString AnsiToQString(std::string_view text) { return WideToQString(AnsiToWide(text)); }

QString PathToQString(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace lumaqi
