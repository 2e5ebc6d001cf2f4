// Row breaking of a surah-sized text and the drawing of one page of it, over a
// canvas whose measure is a fixed width per code unit.
#include <benchmark/benchmark.h>

#include <string>

#include "text/UnizeText.h"

namespace lumaqi {
namespace {

class TFixedWidthCanvas : public TUnizeCanvas {
 public:
  TSize TextExtent(const std::u16string& s) override { return {static_cast<std::int32_t>(s.size()) * 10, 20}; }
  void TextOut(int x, int y, const std::u16string& s) override { benchmark::DoNotOptimize(x + y + s.size()); }
  void SetFontColor(TColor c) override { benchmark::DoNotOptimize(c); }
  void FillBar(const TRect& r, TColor c) override { benchmark::DoNotOptimize(r.left + c); }
};

// 2,000 words of 2 to 8 private-use characters, a line end every 25 words the
// way verses end.
std::u16string SurahSizedText() {
  std::u16string text;
  for (int w = 0; w < 2000; ++w) {
    if (w > 0) text += w % 25 == 0 ? u"\r " : u" ";
    text += std::u16string(2 + (w * 5) % 7, char16_t(0xE300 + w % 200));
  }
  return text;
}

void BM_BreakRows(benchmark::State& state) {
  TFixedWidthCanvas canvas;
  TUnizeText layout;
  layout.SetText(SurahSizedText());
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(layout.BreakRows(canvas, width, true));
  state.counters["rows"] = static_cast<double>(layout.Rows.size());
  state.counters["words"] = static_cast<double>(layout.Words.size());
}
BENCHMARK(BM_BreakRows)->Arg(300)->Arg(600)->Arg(1200);

void BM_DrawRowsPage(benchmark::State& state) {
  TFixedWidthCanvas canvas;
  TUnizeText layout;
  layout.SetText(SurahSizedText());
  layout.BreakRows(canvas, 600, true);
  layout.Direction = tdRightToLeft;
  const int firstRow = static_cast<int>(layout.Rows.size()) / 2;
  for (auto _ : state) {
    layout.DrawRows(canvas, {0, 0, 600, 400}, haCenter, haCenter, 12, firstRow, vltop, haJustify);
    benchmark::DoNotOptimize(layout.CharRects.data());
  }
  state.counters["words"] = static_cast<double>(layout.VisibleWords.size());
}
BENCHMARK(BM_DrawRowsPage);

}  // namespace
}  // namespace lumaqi

BENCHMARK_MAIN();
