#pragma once
// Renders a planned file as soft tones and writes it with libsndfile.
#include <string>

#include "data/recitation/RecitationPlan.h"

namespace lumaqi {

class TToneTrack {
 public:
  static constexpr int kSampleRate = 22050;

  // Writes `file` to `path` as MP3 (".mp3"), Ogg Vorbis (".ogg"), FLAC (".flac") or WAV (".wav").
  static void Write(const TPlannedFile& file, const std::string& path);
};

}  // namespace lumaqi
