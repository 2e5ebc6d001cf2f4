#pragma once
// Qt's parsed form of a JSON document takes some twenty times the document's
// size. A large timings file is a list of many entries (a reciter's every
// file), so the list is only scanned for where its items lie, and each item is
// then parsed on its own: beside the file's bytes, no more than one entry's
// parsed form is held at a time.
#include <QByteArray>
#include <optional>
#include <vector>

namespace lumaqi {

// Where one item lies in the bytes, end exclusive.
struct TJsonSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
};

// The items of the document's list, or of the list of its "audio_files"
// member. Nothing for any other document (a chapter object of its own) and
// for anything the scan is unsure of: Qt's parser then reads the document
// whole, and words any fault in it. The items themselves are not checked.
std::optional<std::vector<TJsonSpan>> TimingsListItems(const QByteArray& bytes);

}  // namespace lumaqi
