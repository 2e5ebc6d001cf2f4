/*
 * Reads a word-timings JSON file into one optional slot per carried verse. ReadWholeFile caps the
 * size before anything is parsed. Load then rejects any malformed entry by throwing, which aborts
 * the whole load. Entries for verses the player does not carry, and repeats of a verse, only add
 * warnings and are skipped. A slot is found from SurahFirstVerse plus the ayah number.
 */
#include "tools/lumaqi-import/TimingsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// Word timings of all 571 verses take well under a megabyte; a larger file is
// not a timings file, and parsing it would take many times its size in memory.
constexpr std::uintmax_t kMaxTimingsBytes = std::uintmax_t{64} << 20;

QByteArray ReadWholeFile(const std::filesystem::path& fileName) {
  const std::string name = fileName.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) {
    throw Exception("cannot read " + name + ": " + (error ? error.message() : "not a regular file"));
  }
  // The cap is 64 << 20 = 67,108,864 bytes, checked before the file is opened.
  if (std::filesystem::file_size(fileName, error) > kMaxTimingsBytes) {
    throw Exception("cannot read " + name + ": larger than 64 MB, which no timings file needs");
  }
  std::ifstream file(fileName, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) throw Exception("cannot read " + name + ": " + std::strerror(errno));
  return QByteArray::fromStdString(bytes);
}

// "line L, column C" of a byte offset, both from 1.
std::string LineAndColumn(const QByteArray& bytes, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  const QByteArray before = bytes.left(offset);
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  return "line " + std::to_string(before.count('\n') + 1) + ", column " + std::to_string(offset - lineStart + 1);
}

std::int32_t Integer(const QJsonValue& value, const std::string& where, const char* what) {
  const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
  // Accepts only JSON numbers that are whole and fit in int32: 2.5 fails the trunc test, 3e9 fails
  // the range test, and a string or null fails isDouble.
  if (!value.isDouble() || std::trunc(number) != number || number < std::numeric_limits<std::int32_t>::min()
      || number > std::numeric_limits<std::int32_t>::max())
    throw Exception(where + ": " + what + " must be a whole number");
  return static_cast<std::int32_t>(number);
}

TTimingSegment Segment(const QJsonValue& value, const std::string& where) {
  const QJsonArray fields = value.toArray();
  if (!value.isArray() || fields.size() != 4)
    throw Exception(where + ": a segment must be [first_word, end_word, start_ms, end_ms]");
  return {Integer(fields[0], where, "first_word"), Integer(fields[1], where, "end_word"),
          Integer(fields[2], where, "start_ms"), Integer(fields[3], where, "end_ms")};
}

}  // namespace

void TTimingsFile::Load(const std::filesystem::path& fileName, TImportProblems& problems) {
  const std::string name = fileName.string();
  const QByteArray bytes = ReadWholeFile(fileName);
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    throw Exception(name + ": not valid JSON at " + LineAndColumn(bytes, parseError.offset) + ": "
                    + parseError.errorString().toStdString());
  if (!document.isArray()) throw Exception(name + ": expected a list of verse timings [{\"surah\": ...}, ...]");

  const QJsonArray entries = document.array();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const std::string where = name + ": entry " + std::to_string(i + 1);
    if (!entries[i].isObject()) throw Exception(where + ": expected an object with surah, ayah and segments");
    const QJsonObject entry = entries[i].toObject();
    const std::int32_t surah = Integer(entry["surah"], where, "surah");
    const std::int32_t ayah = Integer(entry["ayah"], where, "ayah");
    if (!entry["segments"].isArray()) throw Exception(where + ": segments must be a list");
    TVerseTimings timings;
    // Segments are parsed before the verse is checked, so a malformed segment throws even in an
    // entry that would be ignored.
    for (const QJsonValue& segment : entry["segments"].toArray()) timings.push_back(Segment(segment, where));

    const std::string verse = std::to_string(surah) + ":" + std::to_string(ayah);
    // Out-of-range or uncarried verses are skipped with a warning, leaving every slot untouched.
    if (surah < 1 || surah > SurahCount || !IsCarriedSurah(surah) || ayah < 1 || ayah > SurahVerseCount[surah - 1]) {
      problems.push_back({false, "timings for " + verse + " (entry " + std::to_string(i + 1)
                                     + "): not a verse the player carries; ignored"});
      continue;
    }
    std::optional<TVerseTimings>& slot = verses_[SurahFirstVerse[surah - 1] + ayah - 1];
    // The first entry for a verse wins. An empty segments list still fills the slot, so a later
    // entry for that verse is ignored.
    if (slot) {
      problems.push_back({false, "timings for " + verse + " (entry " + std::to_string(i + 1)
                                     + "): the verse was timed by an earlier entry; ignored"});
      continue;
    }
    slot = std::move(timings);
  }
}

int TTimingsFile::TimedVerseCount() const {
  // Counts filled slots, including those holding an empty segment list.
  return static_cast<int>(std::count_if(verses_.begin(), verses_.end(), [](const auto& verse) { return verse.has_value(); }));
}

}  // namespace lumaqi
