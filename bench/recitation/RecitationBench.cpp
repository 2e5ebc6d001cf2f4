// The recitation player on the real media device (SDL's dummy driver, which
// takes frames at the real-time rate): the process CPU of 20 s of continuous
// recitation with its steps and highlight, side by side with decoding and
// playing the same file through the same device alone, and at other speeds; the resident size
// while reciting a surah against the same process idle; and, on the program's
// windows, how long after the audio's position enters a segment the page is
// painted with it marked.
//
// With the built data beside the programs (or in $LUMAQI_BIN_DIR) this runs on
// the program's real windows, painted offscreen, and the demo recitation of
// surah 79; without it, on a page that only records the highlight and
// generated mono 22.05 kHz MP3 files like the recitation's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/support/BenchAudio.h"
#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "screens/AppWindows.h"
#include "screens/FQuran.h"
#include "screens/MessageBox.h"
#include "screens/Recitation.h"

namespace lumaqi {
namespace {

// Every verse n of every surah lies at (n - 1) * verseMs in the file, cut into
// four segments of two words.
void InstallTable(const std::string& fileName, int verseMs) {
  SegmentLines.Clear();
  for (int verse = 0; verse < CarriedVerseCount; ++verse) {
    const int start = (VerseInSurah(verse) - 1) * verseMs;
    std::string line = fileName + ";" + std::to_string(start) + ";" + std::to_string(start + verseMs);
    for (int k = 0; k < 4; ++k) {
      const int from = start + k * verseMs / 4;
      line += ";" + std::to_string(2 * k) + ";" + std::to_string(2 * k + 1) + ";" + std::to_string(from) + ";" +
              std::to_string(from + verseMs / 4);
    }
    SegmentLines.Add(line);
  }
  AppFolder = RecitationFolder = ScratchFolder().string() + "/";
}

// Walks the verses of one surah and keeps what it is asked to highlight.
class TBenchPage : public TPage {
 public:
  void PrevLine() override {}
  void NextLine() override {}
  void PrevSurah() override {}
  void NextSurah() override {}
  void GoToVerse(int, bool) override {}
  void ChooseSurah() override {}
  void AdvanceVerse() override {
    ++CurrentVerse;
    if (CurrentVerse == lastVerse) loop->quit();
  }
  void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) override {
    shownVerse = verse;
    shown = k >= 0 ? segments[static_cast<std::size_t>(k)] : ReciteSegment{};
  }

  QEventLoop* loop = nullptr;
  int lastVerse = 0;
  int shownVerse = -1;
  ReciteSegment shown;
};

class TBenchHost : public TRecitationHost {
 public:
  explicit TBenchHost(TPage& page) : page_(page) {}
  TPage* PageOnShow() const override { return &page_; }
  void SetViewersSelectable(bool) override {}
  void ClearViewerSelections() override {}
  void SetPlayGlyph(bool) override {}
  void SetStopEnabled(bool) override {}
  void SetLineButtonsEnabled(bool) override {}

 private:
  TPage& page_;
};

void RunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The resident size at its highest while reciting for ms, against the process
// just before; the allowance is the open file's decoded samples and 5 MB.
void RecordResidentGrowth(benchmark::State& state, const TMediaPlayer& device, TPageHost& host, int ms) {
  const double idle = ResidentMegabytes();
  double peak = idle;
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&] { peak = std::max(peak, ResidentMegabytes()); });
  sample.start(50);
  host.btnPlayClick();
  RunEvents(ms);
  host.StopIfPlaying();
  const double decoded = static_cast<double>(device.DecodedBytes()) / 1e6;
  state.counters["idle_MB"] = idle;
  state.counters["growth_MB"] = peak - idle;
  state.counters["decoded_MB"] = decoded;
  state.counters["allowed_MB"] = decoded + 5;
}

// The player on the real device with the recording page, from the first verse
// of a surah until `verses` verses were recited.
class TPageRecitation : public TPageHost {
 public:
  TPageRecitation(benchmark::State& state, int surah, int verses)
      : host_(page_), player_(device_, host_, [&state](const std::string& text) { state.SkipWithError(text.c_str()); }) {
    page_.loop = &loop_;
    CurrentSurah = surah;
    CurrentVerse = SurahFirstVerse[surah - 1];
    page_.lastVerse = CurrentVerse + verses;
    device_.OnNotify = [this] { player_.ReciterNotify(); };
    device_.SetNotify(true);
  }
  bool IsPlaying() const override { return player_.IsPlaying(); }
  void StopIfPlaying() override { player_.btnStopClick(); }
  void btnPlayClick() override { player_.btnPlayClick(); }

  // Until the last verse was recited.
  void Run() {
    btnPlayClick();
    loop_.exec();
    StopIfPlaying();
  }
  const TMediaPlayer& Device() const { return device_; }

 private:
  TMediaPlayer device_;
  TBenchPage page_;
  TBenchHost host_;
  QEventLoop loop_;
  TRecitationPlayer player_;
};

// Recites verses 1 to 10 of surah 80, 2 s each, from one 20 s file.
void BM_Recite20s(benchmark::State& state) {
  InstallTable(ToneFile(20), 2000);
  for (auto _ : state) {
    TPageRecitation recitation(state, 80, 10);
    recitation.Run();
    if (recitation.Device().SilentOutput()) state.SkipWithError("the recitation did not run on the audio output");
  }
}
BENCHMARK(BM_Recite20s)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The same file decoded and played through the same device alone.
void BM_DecodeAndPlay20s(benchmark::State& state) {
  const std::string path = (ScratchFolder() / ToneFile(20)).string();
  for (auto _ : state) DecodeAndPlay(state, path, 20000);
}
BENCHMARK(BM_DecodeAndPlay20s)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Surah 79 (46 verses) from one file of about a minute, as the demo recitation
// has it, recited for 5 s; the process before it has the player and device made.
void BM_ReciteSurah79Memory(benchmark::State& state) {
  InstallTable(ToneFile(63), 1350);
  for (auto _ : state) {
    TPageRecitation recitation(state, 79, SurahVerseCount[78]);
    RecordResidentGrowth(state, recitation.Device(), recitation, 5000);
  }
}
BENCHMARK(BM_ReciteSurah79Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- On the program's windows and the built data ---------------------------------

constexpr int kSurah = 79;

// The folder of the built data, or "" when there is none.
std::string DataFolder() {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  const std::string folder =
      IncludeTrailingPathDelimiter(bin != nullptr ? bin : QCoreApplication::applicationDirPath().toStdString() + "/../bin");
  return FileExists(folder + ArchiveName) ? folder : "";
}

// The main window and both pages over the data, surah 79 on show and painted.
class TProgram {
 public:
  TProgram() {
    const std::string folder = DataFolder();
    InitializeDataStore(folder, IncludeTrailingPathDelimiter(userData_.path().toStdString()), ReadArchivePassword(folder));
    SetMessageSink([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
    RunEvents(100);
    windows_->FormQuran()->GoToVerse(SurahFirstVerse[kSurah - 1], false);
    RunEvents(100);
  }
  ~TProgram() {
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }
  TFormAppMain& Main() { return windows_->FormAppMain(); }

 private:
  QTemporaryDir userData_;
  std::unique_ptr<TAppWindows> windows_;
};

// The first 20 s of surah 79, highlighted on the Arabic page.
void BM_ReciteOnPages20s(benchmark::State& state) {
  TProgram program;
  for (auto _ : state) {
    program.Main().btnPlayClick();
    RunEvents(20000);
    program.Main().btnStopClick();
  }
}

// 20 s of the same recitation at the speed the argument gives in hundredths,
// time-stretched away from 1x.
void BM_ReciteOnPagesAtSpeed20s(benchmark::State& state) {
  TProgram program;
  program.Main().Reciter.SetSpeed(static_cast<double>(state.range(0)) / 100);
  for (auto _ : state) {
    program.Main().btnPlayClick();
    RunEvents(20000);
    program.Main().btnStopClick();
  }
}

// Surah 79's file decoded and its first 20 s played through the same device alone.
void BM_DecodeAndPlaySurahFile20s(benchmark::State& state) {
  for (auto _ : state) DecodeAndPlay(state, DataFolder() + "audio/079.mp3", 20000);
}

// The program idle with surah 79 on show, then reciting it for 10 s.
void BM_ReciteSurah79OnPagesMemory(benchmark::State& state) {
  TProgram program;
  for (auto _ : state) RecordResidentGrowth(state, program.Main().Reciter, program.Main(), 10000);
}

// Where the player is to move on to each segment of the surah, in the order
// they are recited: past the end of the segment before it, or for a verse's
// first segment at the verse's start (the surah's verses follow each other
// in one file). The first verse's first segment, shown at the start of the
// play, is left out.
struct TSegmentBoundary {
  int verse = 0;
  int k = 0;
  std::int32_t passedAfterMs = 0;  // the position must be greater than this (at least, at a verse start)
  bool verseStart = false;
};

std::vector<TSegmentBoundary> SegmentBoundaries(int surah) {
  std::vector<TSegmentBoundary> boundaries;
  for (int n = 0; n < SurahVerseCount[surah - 1]; ++n) {
    const int verse = SurahFirstVerse[surah - 1] + n;
    TStringList fields;
    SplitString(SegmentLines[verse], ";", fields);
    for (int k = 0; 3 + 4 * k + 3 < fields.Count(); ++k) {
      if (k == 0 && n > 0) boundaries.push_back({verse, 0, StrToInt(fields[1]), true});
      if (k > 0) boundaries.push_back({verse, k, StrToInt(fields[3 + 4 * (k - 1) + 3]), false});
    }
  }
  return boundaries;
}

// The device's position against the time, read on a thread of its own every
// millisecond while the surah's one file plays (the file stays open, so the
// read only meets the output's frame counter).
class TPositionLog {
 public:
  explicit TPositionLog(const TMediaPlayer& device) : device_(device) {
    clock_.start();
    thread_ = std::thread([this] {
      while (!stop_) {
        const std::int32_t position = device_.Position();
        {
          std::lock_guard lock(mutex_);
          if (log_.empty() || log_.back().second != position) log_.emplace_back(clock_.nsecsElapsed(), position);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~TPositionLog() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  qint64 Now() const { return clock_.nsecsElapsed(); }
  // The time the position first passed the boundary; -1 when it never did.
  qint64 PassedAt(const TSegmentBoundary& boundary) const {
    std::lock_guard lock(mutex_);
    for (const auto& [time, position] : log_) {
      if (boundary.verseStart ? position >= boundary.passedAfterMs : position > boundary.passedAfterMs) return time;
    }
    return -1;
  }

 private:
  const TMediaPlayer& device_;
  QElapsedTimer clock_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::pair<qint64, std::int32_t>> log_;
  std::thread thread_;
};

// Notes when the Arabic page is painted with each segment marked.
class TPaintLog : public QObject {
 public:
  TPaintLog(QWidget& page, const TPositionLog& clock) : clock_(clock) { page.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && CurrentSegment >= 0) {
      const std::pair key{CurrentVerse, CurrentSegment};
      if (painted.empty() || painted.back().first != key) painted.emplace_back(key, clock_.Now());
    }
    return false;
  }
  std::vector<std::pair<std::pair<int, int>, qint64>> painted;

 private:
  const TPositionLog& clock_;
};

// Surah 79 recited from its first verse to its end on the Arabic page; for
// every segment, the time from the position entering it to the page painted
// with it marked.
void BM_HighlightLatencyOnPages(benchmark::State& state) {
  TProgram program;
  const std::vector<TSegmentBoundary> boundaries = SegmentBoundaries(kSurah);
  const int lastVerse = SurahFirstVerse[kSurah - 1] + SurahVerseCount[kSurah - 1] - 1;
  for (auto _ : state) {
    TFormAppMain& main = program.Main();
    main.btnPlayClick();
    TPositionLog positions(main.Reciter);
    TPaintLog paints(main.FormQuran()->PanelAyat, positions);
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (CurrentVerse == lastVerse) main.Recitation().SetContinuousPlay(false);
      if (!main.IsPlaying()) loop.quit();
    });
    watch.start(5);
    loop.exec();
    positions.Stop();
    main.Recitation().SetContinuousPlay(true);

    std::vector<double> latencies;
    for (const TSegmentBoundary& boundary : boundaries) {
      const qint64 passed = positions.PassedAt(boundary);
      const auto shown = std::find_if(paints.painted.begin(), paints.painted.end(),
                                      [&](const auto& paint) { return paint.first == std::pair{boundary.verse, boundary.k}; });
      if (passed < 0 || shown == paints.painted.end()) {
        state.SkipWithError("a segment was never reached or never painted");
        return;
      }
      latencies.push_back(static_cast<double>(shown->second - passed) / 1e6);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["segments"] = static_cast<double>(latencies.size());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["worst_ms"] = latencies.back();
  }
}

void RegisterProgramBenchmarks() {
  if (DataFolder().empty()) return;
  benchmark::RegisterBenchmark("BM_ReciteOnPages20s", BM_ReciteOnPages20s)
      ->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReciteOnPagesAtSpeed20s", BM_ReciteOnPagesAtSpeed20s)
      ->Arg(75)->Arg(100)->Arg(150)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_DecodeAndPlaySurahFile20s", BM_DecodeAndPlaySurahFile20s)
      ->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReciteSurah79OnPagesMemory", BM_ReciteSurah79OnPagesMemory)
      ->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_HighlightLatencyOnPages", BM_HighlightLatencyOnPages)
      ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace lumaqi

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's sound card unless asked
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  lumaqi::RegisterProgramBenchmarks();
  return lumaqi::RunBenchmarks(argc, argv);
}
