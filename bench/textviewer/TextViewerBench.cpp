// One page paint of the text viewer (4 rows, 40 Arabic words, over a skinned
// background) against drawing the same words with plain QPainter::drawText
// calls at fixed places. The viewer measures, places and hit-boxes every
// word and character at each paint; the goal is at most 3 times the plain cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "controls/SDBackground.h"
#include "platform/qt/QtText.h"
#include "text/UnizeTextViewer.h"
#include "tools/lumaqi-gallery/SampleContent.h"

namespace lumaqi {
namespace {

constexpr int kRows = 4;
constexpr int kWordsPerRow = 10;
constexpr int kPagePixelHeight = 280;

// Ten words per line, each line ending a verse, so the page is exactly 4 rows.
std::vector<std::u16string> PageWords(const TSampleArabic& sample) {
  std::vector<std::u16string> all;
  std::vector<std::u16string> verseWords;
  for (const std::u16string& verse : sample.Verses) {
    SplitWords(verseWords, verse);
    all.insert(all.end(), verseWords.begin(), verseWords.end());
  }
  std::vector<std::u16string> words;
  for (int i = 0; i < kRows * kWordsPerRow; ++i) words.push_back(all[i % all.size()]);
  return words;
}

std::u16string PageText(const std::vector<std::u16string>& words) {
  std::u16string text;
  for (int row = 0; row < kRows; ++row) {
    text += JoinWords(words, row * kWordsPerRow, kWordsPerRow);
    text += u"\r ";
  }
  return text;
}

struct Page {
  explicit Page(const TSampleArabic& sample) : words(PageWords(sample)) {
    viewer.Font().SetName(sample.FontName);
    viewer.Font().SetSize(20);
    const QFontMetrics metrics(viewer.Font().ToQFont());
    int width = 0;
    for (int row = 0; row < kRows; ++row)
      width = std::max(width, metrics.horizontalAdvance(WideToQString(JoinWords(words, row * kWordsPerRow, kWordsPerRow))));
    width += 20;

    background.SetBounds(0, 0, width + 40, kPagePixelHeight + 40);
    background.BackgroundPicture().SetSize(background.Width(), background.Height());
    viewer.SetAutoSize(false);
    viewer.SetBounds(20, 20, width, kPagePixelHeight);
    viewer.SetWordWrap(true);
    viewer.SetAlignment(haJustify);
    viewer.SetLayout(vlCenter);
    viewer.SetMaxRow(kRows);
    viewer.SetDirection(tdRightToLeft);
    viewer.SetCaption(PageText(words));
    target = QImage(viewer.width(), viewer.height(), QImage::Format_RGB32);
  }

  std::vector<std::u16string> words;
  TSDBackground background;
  TUnizeTextViewer viewer{&background};
  QImage target;
};

void BM_ViewerPagePaint(benchmark::State& state) {
  Page page(LoadSampleArabic(DefaultContentFolder()));
  for (auto _ : state) page.viewer.render(&page.target);
  state.counters["rows"] = page.viewer.RowCount;
  state.counters["words"] = static_cast<double>(page.viewer.TextLayout.VisibleWords.size());
}
BENCHMARK(BM_ViewerPagePaint)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A new caption each time, as when the page moves to another verse: rows are
// broken again and every word and character is measured anew.
void BM_ViewerNewCaptionPaint(benchmark::State& state) {
  Page page(LoadSampleArabic(DefaultContentFolder()));
  const std::u16string captions[2] = {page.viewer.Caption(), page.viewer.Caption() + u" "};
  int next = 0;
  for (auto _ : state) {
    page.viewer.SetCaption(captions[next ^= 1]);
    page.viewer.render(&page.target);
  }
}
BENCHMARK(BM_ViewerNewCaptionPaint)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_PlainDrawTextPage(benchmark::State& state) {
  Page page(LoadSampleArabic(DefaultContentFolder()));
  std::vector<QString> words;
  for (const std::u16string& word : page.words) words.push_back(WideToQString(word));
  const QFont& font = page.viewer.Font().ToQFont();
  const int rowHeight = QFontMetrics(font).height();
  for (auto _ : state) {
    QPainter painter(&page.target);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const int row = static_cast<int>(i) / kWordsPerRow;
      const int column = static_cast<int>(i) % kWordsPerRow;
      painter.drawText(QPoint(10 + column * 60, (row + 1) * rowHeight), words[i]);
    }
  }
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_PlainDrawTextPage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
