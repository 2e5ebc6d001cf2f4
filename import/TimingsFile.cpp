/*
 * Reads word timings published as JSON in two shapes into one slot per verse the player carries:
 * verse files, a list of entries with surah, ayah and segments, and chapter timings, objects with
 * chapter_id and timestamps keyed by "S:V". Load takes one file or a folder of .json files, read
 * in sorted name order. LoadFile reads the whole file, then either parses each list item on its
 * own, from the spans TimingsListItems finds, or parses the document whole. LoadEntry picks the
 * shape, and Keep stores the timings of each verse, keeping the first it sees and reporting
 * repeats and verses outside the player's range. A broken chapter segment marks only its verse
 * unfit, while a broken entry field or verse-file segment throws.
 */
#include "import/TimingsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "import/TimingsListScan.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace fs = std::filesystem;

namespace {

// Word timings of a whole recitation take a few megabytes; a larger file is
// not a timings file, and parsing it would take many times its size in memory.
constexpr std::uintmax_t kMaxTimingsBytes = std::uintmax_t{64} << 20;

QByteArray ReadWholeFile(const fs::path& fileName) {
  const std::string name = fileName.string();
  std::error_code error;
  // is_regular_file follows links; a folder or a missing file is refused here, with the system's
  // reason when there is one.
  if (!fs::is_regular_file(fileName, error)) {
    throw Exception("cannot read " + name + ": " + (error ? error.message() : "not a regular file"));
  }
  const std::uintmax_t size = fs::file_size(fileName, error);
  if (size > kMaxTimingsBytes) {
    throw Exception("cannot read " + name + ": larger than 64 MB, which no timings file needs");
  }
  // Straight into the array the parser reads: no copy on the way.
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  std::ifstream file(fileName, std::ios::binary);
  // A read that falls short sets eof and fail but not bad, so only bad is a failure; truncating to
  // gcount keeps just the bytes actually read when the file shrank after its size was taken.
  file.read(bytes.data(), bytes.size());
  if (!file.is_open() || file.bad()) throw Exception("cannot read " + name + ": " + std::strerror(errno));
  bytes.truncate(static_cast<qsizetype>(file.gcount()));
  return bytes;
}

// "line L, column C" of a byte offset, both from 1.
std::string LineAndColumn(const QByteArray& bytes, qsizetype offset) {
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  const QByteArray before = bytes.left(offset);
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  return "line " + std::to_string(before.count('\n') + 1) + ", column " + std::to_string(offset - lineStart + 1);
}

bool IsWholeNumber(const QJsonValue& value) {
  // A value that is not a number gives NaN, and isDouble rejects it anyway; 3.5 fails the trunc
  // test, and the int32 bounds make the cast in Integer defined, so 1e10 is refused.
  const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
  return value.isDouble() && std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min()
         && number <= std::numeric_limits<std::int32_t>::max();
}

std::int32_t Integer(const QJsonValue& value, const std::string& where, const char* what) {
  if (!IsWholeNumber(value)) throw Exception(where + ": " + what + " must be a whole number");
  return static_cast<std::int32_t>(value.toDouble());
}

// The web platforms' chapter timings give times as floats now and then (960.0,
// 1234.56); the nearest millisecond is as good as the recording's own precision.
std::optional<std::int32_t> RoundedMs(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  // std::round takes halves away from zero: 1234.56 becomes 1235 and 960.0 becomes 960; the bounds
  // check keeps the cast defined.
  const double rounded = std::round(value.toDouble());
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min()
      || rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t Milliseconds(const QJsonValue& value, const std::string& where, const char* what) {
  if (const std::optional<std::int32_t> ms = RoundedMs(value)) return *ms;
  throw Exception(where + ": " + what + " must be a number of milliseconds");
}

TTimingSegment VerseFileSegment(const QJsonValue& value, const std::string& where) {
  const QJsonArray fields = value.toArray();
  // Exactly four whole numbers; anything else throws and fails the whole file, unlike chapter
  // segments below.
  if (!value.isArray() || fields.size() != 4)
    throw Exception(where + ": a segment must be [first_word, end_word, start_ms, end_ms]");
  return {Integer(fields[0], where, "first_word"), Integer(fields[1], where, "end_word"),
          Integer(fields[2], where, "start_ms"), Integer(fields[3], where, "end_ms")};
}

// The verse's segments, or the reason they cannot be used; published data has
// the odd broken segment, which costs that verse its word timing and no more.
// A tuple shorter than three fields ([[0]]) is how the platforms publish a
// verse they have not segmented: the verse has no segments.
void ReadChapterSegments(const QJsonValue& value, TVerseTimings& timings) {
  // No segments at all leaves the verse fit, with no word timings.
  if (value.isUndefined() || value.isNull()) return;
  if (!value.isArray()) {
    timings.unfit = "segments is not a list";
    return;
  }
  const QJsonArray segments = value.toArray();
  for (qsizetype k = 0; k < segments.size(); ++k) {
    const QJsonArray fields = segments[k].toArray();
    // A short tuple anywhere also drops the segments read before it: [[1,0,500],[0]] leaves the
    // verse with none.
    if (segments[k].isArray() && fields.size() < 3) {
      timings.segments.clear();
      return;
    }
    const bool three = segments[k].isArray() && fields.size() == 3;
    const std::optional<std::int32_t> start = three ? RoundedMs(fields[1]) : std::nullopt;
    const std::optional<std::int32_t> end = three ? RoundedMs(fields[2]) : std::nullopt;
    // Otherwise a tuple must be exactly a whole word position and two times, which are rounded to
    // milliseconds.
    if (!three || !IsWholeNumber(fields[0]) || !start || !end) {
      timings.unfit = "segment " + std::to_string(k + 1) + " is not [word_position, start, end] in numbers";
      return;
    }
    const auto position = static_cast<std::int32_t>(fields[0].toDouble());
    if (position < 1) {
      timings.unfit = "segment " + std::to_string(k + 1) + " has word position " + std::to_string(position)
                      + "; positions count from 1";
      return;
    }
    // Becomes the four-field form of a verse-file segment, one word wide: position 3 gives first
    // word 2 and end word 3.
    timings.segments.push_back({position - 1, position, *start, *end});
  }
}

// The document as Qt parses it whole; a fault with its line and column.
QJsonDocument ParsedWhole(const QByteArray& bytes, const std::string& name) {
  QJsonParseError parseError;
  QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError)
    throw Exception(name + ": not valid JSON at " + LineAndColumn(bytes, parseError.offset) + ": "
                    + parseError.errorString().toStdString());
  return document;
}

// One item of a list parsed on its own; nothing when it is not valid JSON.
std::optional<QJsonValue> ParsedItem(const QByteArray& bytes, TJsonSpan span) {
  // fromRawData does not copy, which holds only because bytes outlives item within this function.
  const QByteArray item = QByteArray::fromRawData(bytes.constData() + span.begin, span.end - span.begin);
  // Qt parses objects and lists only: anything else is parsed inside a list.
  const bool object = item.startsWith('{');
  QJsonParseError parseError;
  // A number item such as 42 is parsed as [42], and first() below takes it back out.
  const QJsonDocument document = QJsonDocument::fromJson(object ? item : "[" + item + "]", &parseError);
  if (parseError.error != QJsonParseError::NoError) return std::nullopt;
  return object ? QJsonValue(document.object()) : document.array().first();
}

// The entries of a document parsed whole, in any of its forms.
QJsonArray EntriesOf(const QJsonDocument& document, const std::string& name) {
  if (document.isArray()) return document.array();
  const QJsonObject object = document.object();
  // A list under audio_files comes first; a single chapter object, wrapped or bare, becomes a
  // one-entry list. Any other object, or a document that is neither object nor list, throws.
  if (object.contains("audio_files") && object["audio_files"].isArray()) return object["audio_files"].toArray();
  if (object.contains("audio_file") || object.contains("timestamps")) return QJsonArray{object};
  throw Exception(name + ": expected a list of verse timings [{\"surah\": ...}, ...], or chapter timings "
                         "{\"audio_file\": ...}, a list of them or {\"audio_files\": [...]}");
}

// Surah and verse of "S:V".
std::pair<int, int> VerseKey(const QJsonValue& value, const std::string& where) {
  // A value that is not a string gives an empty key, which the isString check below refuses.
  const std::string key = value.toString().toStdString();
  const std::size_t colon = key.find(':');
  const auto number = [&](const std::string& text) {
    // At most four digits keeps stoi in range; "2:255" gives {2, 255}, while "2:" or "a:1" throws.
    if (text.empty() || text.size() > 4
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
      throw Exception(where + ": verse_key must be \"surah:verse\", not \"" + key + "\"");
    return std::stoi(text);
  };
  if (!value.isString() || colon == std::string::npos)
    throw Exception(where + ": verse_key must be \"surah:verse\", not \"" + key + "\"");
  return {number(key.substr(0, colon)), number(key.substr(colon + 1))};
}

}  // namespace

void TTimingsFile::Load(const fs::path& path, TImportReport& report) {
  std::error_code error;
  // Anything that is not a folder, a missing path included, is read as a file, and LoadFile
  // reports the failure.
  if (!fs::is_directory(path, error)) return LoadFile(path, report);
  std::vector<fs::path> files;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".json") files.push_back(it->path());
  }
  if (error) throw Exception("cannot read the folder " + path.string() + ": " + error.message());
  if (files.empty()) throw Exception(path.string() + ": no .json file in the folder");
  // A fixed order decides which file's timings Keep keeps when two files time the same verse.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) LoadFile(file, report);
}

void TTimingsFile::LoadFile(const fs::path& fileName, TImportReport& report) {
  const std::string name = fileName.string();
  const QByteArray bytes = ReadWholeFile(fileName);
  const std::optional<std::vector<TJsonSpan>> items = TimingsListItems(bytes);
  if (!items) {
    // No spans: the document is parsed whole and its entries loaded in order, the first bad entry
    // throwing.
    const QJsonArray entries = EntriesOf(ParsedWhole(bytes, name), name);
    for (qsizetype i = 0; i < entries.size(); ++i) LoadEntry(entries[i], name, static_cast<std::size_t>(i), report);
    return;
  }
  // As when the file is parsed whole, a fault of the JSON itself comes before
  // any fault of an entry.
  std::optional<Exception> entryFault;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::optional<QJsonValue> entry = ParsedItem(bytes, (*items)[i]);
    if (!entry) {
      // Parsing whole reports the fault with its line and column; the next line only runs should
      // the whole document parse anyway.
      ParsedWhole(bytes, name);  // throws, with the line and column
      throw Exception(name + ": not valid JSON in entry " + std::to_string(i + 1));
    }
    // After the first faulty entry, later items are still checked as JSON but no longer loaded.
    if (entryFault) continue;
    try {
      LoadEntry(*entry, name, i, report);
    } catch (const Exception& fault) {
      entryFault = fault;
    }
  }
  if (entryFault) throw *entryFault;
}

void TTimingsFile::LoadEntry(const QJsonValue& value, const std::string& name, std::size_t index,
                             TImportReport& report) {
  const std::string where = name + ": entry " + std::to_string(index + 1);
  // Order of shapes: an audio_file wrapper, then a bare chapter object with timestamps, then a
  // verse-file entry.
  if (!value.isObject()) throw Exception(where + ": expected an object");
  const QJsonObject entry = value.toObject();
  if (entry.contains("audio_file")) {
    if (!entry["audio_file"].isObject()) throw Exception(where + ": audio_file must be an object");
    return LoadChapter(entry["audio_file"].toObject(), name, where, report);
  }
  // The platforms' lists of a reciter's files give the file objects bare.
  if (entry.contains("timestamps")) return LoadChapter(entry, name, where, report);
  const std::int32_t surah = Integer(entry["surah"], where, "surah");
  const std::int32_t ayah = Integer(entry["ayah"], where, "ayah");
  if (!entry["segments"].isArray()) throw Exception(where + ": segments must be a list");
  // The file name becomes the origin that Keep names in its report lines.
  TVerseTimings timings{name, false, 0, 0, {}, ""};
  for (const QJsonValue& segment : entry["segments"].toArray())
    timings.segments.push_back(VerseFileSegment(segment, where));
  Keep(surah, ayah, std::move(timings), report);
}

void TTimingsFile::LoadChapter(const QJsonObject& chapter, const std::string& name, const std::string& where,
                               TImportReport& report) {
  const std::int32_t surah = Integer(chapter["chapter_id"], where, "chapter_id");
  if (!chapter["timestamps"].isArray()) throw Exception(where + ": timestamps must be a list");
  const QJsonArray stamps = chapter["timestamps"].toArray();
  for (qsizetype k = 0; k < stamps.size(); ++k) {
    const std::string at = where + ", timestamp " + std::to_string(k + 1);
    const QJsonObject stamp = stamps[k].toObject();
    // toObject of a non-object only gives an empty object, so the check after it still sees the
    // item as it was.
    if (!stamps[k].isObject()) throw Exception(at + ": expected an object");
    const auto [verseSurah, verse] = VerseKey(stamp["verse_key"], at);
    // A verse key from another surah fails the whole file rather than being skipped.
    if (verseSurah != surah)
      throw Exception(at + ": verse_key " + std::to_string(verseSurah) + ":" + std::to_string(verse)
                      + " lies outside chapter " + std::to_string(surah));
    TVerseTimings timings{name, true, Milliseconds(stamp["timestamp_from"], at, "timestamp_from"),
                          Milliseconds(stamp["timestamp_to"], at, "timestamp_to"), {}, ""};
    ReadChapterSegments(stamp["segments"], timings);
    Keep(surah, verse, std::move(timings), report);
  }
}

void TTimingsFile::Keep(int surah, int verse, TVerseTimings timings, TImportReport& report) {
  const std::string label = std::to_string(surah) + ":" + std::to_string(verse);
  // Verses outside the carried surahs or past a surah's verse count go to the report instead of
  // failing the load.
  if (surah < 1 || surah > SurahCount || !IsCarriedSurah(surah) || verse < 1 || verse > SurahVerseCount[surah - 1])
    return report.ignoredTimings.push_back({label, "in " + timings.origin + ": not a verse the player carries"});
  // Verse v of surah s lands at the surah's first slot plus v - 1.
  std::optional<TVerseTimings>& slot = verses_[SurahFirstVerse[surah - 1] + verse - 1];
  // The first timings seen for a verse stay; later ones are only reported.
  if (slot)
    return report.ignoredTimings.push_back(
        {label, "in " + timings.origin + ": timed before in " + slot->origin + ", whose timings are kept"});
  slot = std::move(timings);
}

bool TTimingsFile::Empty() const {
  // True when no verse has timings, also when every entry read was ignored.
  return std::none_of(verses_.begin(), verses_.end(), [](const auto& verse) { return verse.has_value(); });
}

}  // namespace lumaqi
