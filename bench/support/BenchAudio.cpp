/*
 * Shared helpers for the audio benchmarks: a per-run scratch folder under /tmp that generated MP3
 * tones are written into on demand, a decode-and-play run on a fresh device that blocks in a Qt
 * event loop until the device notifies, a resident-size reader, and the runner that removes the
 * scratch folder once every benchmark has finished. ToneFile returns a name relative to
 * ScratchFolder, so callers join the two.
 */
#include "bench/support/BenchAudio.h"

#include <sndfile.h>
#include <unistd.h>

#include <QEventLoop>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/MediaPlayer.h"

namespace lumaqi {

namespace {

constexpr int kRate = 22050;

}  // namespace

const std::filesystem::path& ScratchFolder() {
  // A function-local static, so mkdtemp runs once per process and every later call returns the
  // same folder.
  static const std::filesystem::path folder = [] {
    char name[] = "/tmp/lumaqi-bench-XXXXXX";
    return std::filesystem::path(mkdtemp(name));
  }();
  return folder;
}

std::string ToneFile(int seconds) {
  const std::string name = "audio/tone" + std::to_string(seconds) + ".mp3";
  const std::filesystem::path path = ScratchFolder() / name;
  // A tone already written this run is reused as it stands, whatever its content.
  if (std::filesystem::exists(path)) return name;
  std::filesystem::create_directories(path.parent_path());
  std::vector<float> samples(static_cast<std::size_t>(seconds) * kRate);
  // Amplitude 0.2 at 0.06 radians per sample; the phase restarts every 100000 samples, about 4.5 s
  // at 22050 Hz.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.06f * static_cast<float>(i % 100000));
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  // Failing to open or write the file aborts the whole process.
  if (!file || sf_writef_float(file.get(), samples.data(), static_cast<sf_count_t>(samples.size())) <= 0) std::abort();
  return name;
}

void DecodeAndPlay(benchmark::State& state, const std::string& path, std::int32_t endMs) {
  TMediaPlayer device;
  QEventLoop loop;
  // The loop ends at the device's first notify; the check below then tells whether the play
  // reached endMs.
  device.OnNotify = [&loop] { loop.quit(); };
  device.SetFileName(path);
  device.Open();
  device.SetStartPos(0);
  device.SetEndPos(endMs);
  device.Play();
  loop.exec();
  if (device.SilentOutput() || device.Position() < endMs) state.SkipWithError("the play did not run on the audio output");
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  // The second field of statm is the resident page count; for example 5000 pages of 4096 bytes
  // give 20.48 MB.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown arguments end the run before any benchmark, leaving the scratch folder in place.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(ScratchFolder());
  return 0;
}

}  // namespace lumaqi
