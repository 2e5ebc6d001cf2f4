#pragma once
// The web platform's public API that lists reciters and publishes their surahs
// with word timings, and how its answers are read. Its data is untidy: numbers
// come as floats, fields may be missing, audio addresses are absolute,
// protocol-relative or relative to the API's host.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QUrl>

namespace lumaqi {

inline constexpr const char* kDefaultQuranApi = "https://api.quran.com/api/v4";
// Answers larger than these are refused: no reciter list or surah's timings
// comes near, and an audio file past them is not a surah's recitation.
inline constexpr std::int64_t kMaxJsonBytes = 8 << 20;
inline constexpr std::int64_t kMaxAudioBytes = 300LL << 20;
inline constexpr std::int64_t kMaxAudioMs = 3LL * 60 * 60 * 1000;

struct TReciter {
  int id = 0;
  std::string name;
  std::string style;             // "Murattal", "Mujawwad"; "" when not given
  std::string qirat;             // "Hafs"; "" when not given
  std::optional<bool> wordTimings;  // only where the list says so
};

// What one surah's answer says about its audio file.
struct TChapterAudio {
  QUrl audioUrl;             // http or https only
  std::string extension;     // a known audio extension, never taken from the address
  std::int64_t fileSize = 0; // 0 when not given
};

// $LUMAQI_QURAN_API when set (mirrors, tests), else the platform's own.
QUrl QuranApiBase();
QUrl RecitersUrl(const QUrl& base);
QUrl ChapterUrl(const QUrl& base, int reciter, int surah);

// The surahs the player carries, which are all that is fetched: 1 and 78..114.
std::vector<int> CarriedSurahNumbers();

// Throw lumaqi::Exception saying what is wrong with the answer.
std::vector<TReciter> ParseReciters(const QByteArray& json);
TChapterAudio ParseChapter(const QByteArray& json, const QUrl& base, int surah);

// "Name (Style)", the recitation's name when the user gives none.
std::string DefaultRecitationName(const TReciter& reciter);

// "surah 78", in every message about one surah.
std::string SurahLabel(int surah);

}  // namespace lumaqi
