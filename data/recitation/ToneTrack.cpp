/*
 * Renders one planned audio file as tones and writes it with libsndfile. Write sizes a silent mono
 * float buffer to the file's length, paints each tone group's span through AddTone, then picks the
 * container and codec from the path's extension. Any failure, or an unknown extension, throws
 * Exception.
 */
#include "data/recitation/ToneTrack.h"

#include <sndfile.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr double kPitchesHz[] = {330.0, 370.0, 415.3, 493.9, 554.4};  // a calm pentatonic scale
constexpr double kLoudness = 0.22;
constexpr double kFadeMs = 15.0;

// Widened to long before multiplying; 20 ms gives 20 * 22050 / 1000 = 441 samples.
long SampleAt(int ms) { return static_cast<long>(ms) * TToneTrack::kSampleRate / 1000; }

// A sine with a soft octave overtone, faded in and out so that it does not click.
void AddTone(std::vector<float>& samples, const TToneGroup& group) {
  const long first = SampleAt(group.startMs);
  const long count = SampleAt(group.endMs) - first;
  const long fade = std::lround(kFadeMs * TToneTrack::kSampleRate / 1000);
  // Phase advance per sample; group.pitch must lie in 0..4 to index the scale.
  const double step = 2 * std::numbers::pi * kPitchesHz[group.pitch] / TToneTrack::kSampleRate;
  for (long i = 0; i < count; ++i) {
    // Distance to the nearer end, so both ends share one raised-cosine fade of round(15 * 22.05) =
    // 331 samples.
    const long edge = std::min(i, count - 1 - i);
    const double envelope = edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
    const double wave = std::sin(step * i) + 0.25 * std::sin(2 * step * i);
    // The wave peaks at no more than 1 + 0.25, so dividing by 1.25 keeps samples within kLoudness;
    // a sample is assigned, so overlapping groups overwrite.
    samples[first + i] = static_cast<float>(kLoudness * envelope * wave / 1.25);
  }
}

int FormatOf(const std::string& path) {
  const std::string extension = path.substr(path.find_last_of('.') + 1);
  if (extension == "mp3") return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  if (extension == "ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  if (extension == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  if (extension == "wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  throw Exception("Unknown audio format for " + path + " (use .mp3, .ogg, .flac or .wav)");
}

}  // namespace

void TToneTrack::Write(const TPlannedFile& file, const std::string& path) {
  std::vector<float> samples(SampleAt(file.lengthMs), 0.0f);
  for (const TPlannedVerse& verse : file.verses)
    for (const TToneGroup& group : verse.groups) AddTone(samples, group);

  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = FormatOf(path);
  // sf_close runs on every exit, including the throw after a short write.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> out(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  if (!out) throw Exception("Cannot write " + path + ": " + sf_strerror(nullptr));
  const auto count = static_cast<sf_count_t>(samples.size());
  if (sf_write_float(out.get(), samples.data(), count) != count)
    throw Exception("Cannot write " + path + ": " + sf_strerror(out.get()));
}

}  // namespace lumaqi
