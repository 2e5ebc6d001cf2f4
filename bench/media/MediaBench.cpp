// The media device on SDL's dummy driver, which takes frames at the real-time
// rate: the CPU that 20 s of decoding and playing cost (the baseline for the
// recitation as a whole), decoding alone, and the memory of an opened 5-minute
// file. Files are mono 22.05 kHz MP3 like the recitation's.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/MediaPlayer.h"

namespace lumaqi {
namespace {

constexpr int kRate = 22050;

// A tone file of the given length in a scratch folder, written once per run.
std::string ToneFile(int seconds) {
  static const std::filesystem::path folder = [] {
    char name[] = "/tmp/lumaqi-media-bench-XXXXXX";
    return std::filesystem::path(mkdtemp(name));
  }();
  const std::string path = (folder / ("tone" + std::to_string(seconds) + ".mp3")).string();
  if (std::filesystem::exists(path)) return path;
  std::vector<float> samples(static_cast<std::size_t>(seconds) * kRate);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.06f * static_cast<float>(i % 100000));
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  if (!file || sf_writef_float(file.get(), samples.data(), static_cast<sf_count_t>(samples.size())) <= 0) std::abort();
  return path;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void OpenFile(TMediaPlayer& player, const std::string& path) {
  player.SetFileName(path);
  player.Open();
}

void BM_DecodeAndPlay20s(benchmark::State& state) {
  const std::string path = ToneFile(20);
  for (auto _ : state) {
    TMediaPlayer player;
    QEventLoop loop;
    player.OnNotify = [&loop] { loop.quit(); };
    OpenFile(player, path);
    player.Play();
    loop.exec();
    if (player.SilentOutput() || player.Position() < 20000) state.SkipWithError("the play did not run on the audio output");
  }
}
BENCHMARK(BM_DecodeAndPlay20s)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Decoding alone, without opening an audio device.
void BM_Decode20s(benchmark::State& state) {
  const std::string path = ToneFile(20);
  for (auto _ : state) benchmark::DoNotOptimize(TDecodedAudio::Load(path).Frames());
}
BENCHMARK(BM_Decode20s)->Unit(benchmark::kMillisecond);

void BM_Open5MinuteFile(benchmark::State& state) {
  const std::string path = ToneFile(300);
  for (auto _ : state) {
    TMediaPlayer player;
    const double before = ResidentMegabytes();
    OpenFile(player, path);
    state.counters["decoded_MB"] = static_cast<double>(player.DecodedBytes()) / 1e6;
    state.counters["resident_growth_MB"] = ResidentMegabytes() - before;
  }
}
BENCHMARK(BM_Open5MinuteFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's sound card unless asked
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::path(lumaqi::ToneFile(1)).parent_path());
  return 0;
}
