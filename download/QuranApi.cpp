/*
 * Builds the API's addresses and turns its JSON answers into TReciter and TChapterAudio values.
 * Helpers in the anonymous namespace parse a document, trim strings, read numbers sent as integers
 * or floats, and make audio addresses absolute. ParseReciters and ParseChapter combine these
 * helpers and throw Exception with a message that names what was being read. A reciter entry that
 * cannot be used is skipped, but a chapter answer with a bad address, overlong timings or an
 * oversized file is refused as a whole.
 */
#include "download/QuranApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/VerseIndex.h"
#include "platform/base/Types.h"

namespace lumaqi {
namespace {

QJsonObject ParseObject(const QByteArray& json, const std::string& what) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  // The message carries the parser's byte offset, so a truncated or corrupted answer can be traced
  // to where it broke.
  if (error.error != QJsonParseError::NoError)
    throw Exception(what + " is not JSON (" + error.errorString().toStdString() + " at byte "
                    + std::to_string(error.offset) + ")");
  if (!document.isObject()) throw Exception(what + " is not a JSON object");
  return document.object();
}

std::string Text(const QJsonValue& value) { return value.toString().trimmed().toStdString(); }

// The "name" of a nested object such as "style": {"name": "Murattal"}, or a plain string.
std::string NestedName(const QJsonValue& value) {
  return value.isObject() ? Text(value.toObject().value("name")) : Text(value);
}

// Numbers come as 7 or as 7.0; anything else is 0.
std::int64_t WholeNumber(const QJsonValue& value) {
  const double number = value.toDouble(0);
  if (!std::isfinite(number) || number < 0 || number > 1e15) return 0;
  return static_cast<std::int64_t>(std::llround(number));
}

// The audio address as published, made absolute against the API's own place:
// "//host/x" takes the API's scheme, "/x" and "x" its host.
QUrl ResolveAudioUrl(const QString& published, const QUrl& base) {
  if (published.startsWith("//")) return QUrl(base.scheme() + ":" + published);
  const QUrl url(published);
  if (!url.scheme().isEmpty()) return url;
  // Dropping the path means a relative "x" resolves against the host's root, not under the API's
  // own path.
  QUrl host = base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
  host.setPath(published.startsWith('/') ? published : "/" + published);
  return host;
}

std::string AudioExtension(const QJsonObject& file) {
  static const std::set<std::string> known{"mp3", "ogg", "opus", "flac", "wav"};
  // The length is capped before lowering, and a missing or unknown format falls back to "mp3", so
  // the extension always comes from the known set.
  const std::string format = Text(file.value("format")).substr(0, 8);
  std::string lower;
  for (char c : format) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return known.contains(lower) ? lower : "mp3";
}

// The end of the last verse, where the timings give one.
std::int64_t LastVerseEndMs(const QJsonObject& file) {
  std::int64_t end = 0;
  // Missing or empty timestamps leave the end at 0, which passes the three-hour check in
  // ParseChapter.
  for (const QJsonValue& stamp : file.value("timestamps").toArray())
    end = std::max(end, WholeNumber(stamp.toObject().value("timestamp_to")));
  return end;
}

}  // namespace

QUrl QuranApiBase() {
  const char* configured = std::getenv("LUMAQI_QURAN_API");
  // An empty variable counts as unset. Trailing slashes are chopped so the paths appended below
  // never produce "//".
  QString base = configured && *configured ? QString::fromUtf8(configured) : QString(kDefaultQuranApi);
  while (base.endsWith('/')) base.chop(1);
  return QUrl(base);
}

QUrl RecitersUrl(const QUrl& base) {
  QUrl url = base;
  // Appending to the base path keeps the API's own path prefix in front of the resource.
  url.setPath(base.path() + "/resources/chapter_reciters");
  url.setQuery("language=en");
  return url;
}

QUrl ChapterUrl(const QUrl& base, int reciter, int surah) {
  QUrl url = base;
  url.setPath(base.path() + "/chapter_recitations/" + QString::number(reciter) + "/" + QString::number(surah));
  url.setQuery("segments=true");
  return url;
}

std::vector<int> CarriedSurahNumbers() {
  std::vector<int> surahs;
  for (int surah = 1; surah <= SurahCount; ++surah)
    if (IsCarriedSurah(surah)) surahs.push_back(surah);
  return surahs;
}

std::vector<TReciter> ParseReciters(const QByteArray& json) {
  const QJsonObject root = ParseObject(json, "the list of reciters");
  if (!root.value("reciters").isArray()) throw Exception("the list of reciters has no \"reciters\" list");
  std::vector<TReciter> reciters;
  for (const QJsonValue& item : root.value("reciters").toArray()) {
    const QJsonObject object = item.toObject();
    TReciter reciter;
    // A missing or non-numeric id reads as 0 and is skipped below.
    reciter.id = static_cast<int>(WholeNumber(object.value("id")));
    reciter.name = Text(object.value("name"));
    if (reciter.name.empty()) reciter.name = NestedName(object.value("translated_name"));
    // A reciter without an id or a name cannot be asked for or shown.
    if (reciter.id <= 0 || reciter.name.empty()) continue;
    reciter.style = NestedName(object.value("style"));
    reciter.qirat = NestedName(object.value("qirat"));
    // wordTimings stays unset unless "segments" is a real boolean, so a string or number there
    // says nothing.
    if (object.value("segments").isBool()) reciter.wordTimings = object.value("segments").toBool();
    reciters.push_back(std::move(reciter));
  }
  return reciters;
}

TChapterAudio ParseChapter(const QByteArray& json, const QUrl& base, int surah) {
  const std::string what = "the answer for " + SurahLabel(surah);
  // A missing or non-object "audio_file" reads as an empty object, so the error then reported is
  // the missing audio_url.
  const QJsonObject file = ParseObject(json, what).value("audio_file").toObject();
  const QString published = file.value("audio_url").toString().trimmed();
  if (published.isEmpty()) throw Exception(what + " has no audio_url");
  TChapterAudio audio;
  audio.audioUrl = ResolveAudioUrl(published, base);
  const QString scheme = audio.audioUrl.scheme().toLower();
  // Only absolute http or https addresses are accepted.
  if (!audio.audioUrl.isValid() || (scheme != "http" && scheme != "https"))
    throw Exception(SurahLabel(surah) + ": the audio address \"" + published.left(200).toStdString()
                    + "\" is not an http or https address, so it is not fetched");
  if (LastVerseEndMs(file) > kMaxAudioMs)
    throw Exception(SurahLabel(surah) + ": the timings run past 3 hours, which no surah's recitation does");
  audio.extension = AudioExtension(file);
  // A missing size stays 0, which means unknown; only a stated size over the cap is refused.
  audio.fileSize = WholeNumber(file.value("file_size"));
  if (audio.fileSize > kMaxAudioBytes)
    throw Exception(SurahLabel(surah) + ": the audio file is larger than 300 MB, which no surah's recitation is");
  return audio;
}

std::string DefaultRecitationName(const TReciter& reciter) {
  return reciter.style.empty() ? reciter.name : reciter.name + " (" + reciter.style + ")";
}

std::string SurahLabel(int surah) { return "surah " + std::to_string(surah); }

}  // namespace lumaqi
