// The media device on SDL's dummy driver, which takes frames at the real-time
// rate: the CPU that 20 s of decoding and playing cost (the baseline for the
// recitation as a whole), decoding alone, and the memory of an opened 5-minute
// file. Files are mono 22.05 kHz MP3 like the recitation's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

#include "bench/support/BenchAudio.h"
#include "platform/audio/MediaPlayer.h"

namespace lumaqi {
namespace {

void BM_DecodeAndPlay20s(benchmark::State& state) {
  const std::string path = (ScratchFolder() / ToneFile(20)).string();
  for (auto _ : state) DecodeAndPlay(state, path, 20000);
}
BENCHMARK(BM_DecodeAndPlay20s)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Decoding alone, without opening an audio device.
void BM_Decode20s(benchmark::State& state) {
  const std::string path = (ScratchFolder() / ToneFile(20)).string();
  for (auto _ : state) benchmark::DoNotOptimize(TDecodedAudio::Load(path).Frames());
}
BENCHMARK(BM_Decode20s)->Unit(benchmark::kMillisecond);

void BM_Open5MinuteFile(benchmark::State& state) {
  const std::string path = (ScratchFolder() / ToneFile(300)).string();
  for (auto _ : state) {
    TMediaPlayer player;
    const double before = ResidentMegabytes();
    player.SetFileName(path);
    player.Open();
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
  return lumaqi::RunBenchmarks(argc, argv);
}
