// Whole-bitmap work of the skinned controls on a window-sized 800 x 572 bitmap,
// in pixels per second.
#include <benchmark/benchmark.h>

#include "controls/LibGraph.h"

namespace lumaqi {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 572;

// A picture with varied colours, so the colour model sees every kind of pixel.
void FillGradient(TBitmap& bitmap) {
  bitmap.SetSize(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < kWidth; ++x, p += 3) {
      p[0] = std::uint8_t(x);
      p[1] = std::uint8_t(y);
      p[2] = std::uint8_t(x + y);
    }
  }
}

void BM_ShiftBitmapBrightness(benchmark::State& state) {
  TBitmap source, bitmap;
  FillGradient(source);
  for (auto _ : state) {
    state.PauseTiming();
    bitmap.Assign(source);
    state.ResumeTiming();
    ShiftBitmapBrightness(bitmap, -32);
    benchmark::DoNotOptimize(bitmap.ScanLine(0));
  }
  state.counters["pixels/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ShiftBitmapBrightness)->Unit(benchmark::kMillisecond);

void BM_BlendBitmaps(benchmark::State& state) {
  TBitmap bitmap, other;
  FillGradient(bitmap);
  FillGradient(other);
  for (auto _ : state) {
    BlendBitmaps(bitmap, other, 80);
    benchmark::DoNotOptimize(bitmap.ScanLine(0));
  }
  state.counters["pixels/s"] = benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BlendBitmaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumaqi

BENCHMARK_MAIN();
