// The importer's reader on a word timings file of about 60 MB in each published
// form: the time it takes and the most memory it holds at once beyond what the
// process held before, as a multiple of the file's size (peak_per_file_byte).
//
// The peak is the kernel's high-water mark of the resident size (VmHWM), reset
// before each read through /proc/self/clear_refs. Run one benchmark per process
// (--benchmark_filter) for figures that no earlier one has disturbed.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/VerseIndex.h"
#include "import/TimingsFile.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kFileBytes = 60u << 20;

// A value of /proc/self/status in kB.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

// Memory freed before (the file's writing, an earlier read) goes back to the
// system first, so that a read cannot hide in it.
void ResetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// One verse of 40 words in the form's own shape.
std::string VerseEntry(bool chapters, int surah, int verse) {
  std::string segments;
  for (int word = 0; word < 40; ++word) {
    const int start = 100000 + word * 400;
    segments += (word == 0 ? "" : ", ") + (chapters ? "[" + std::to_string(word + 1)
                                                    : "[" + std::to_string(word) + ", " + std::to_string(word + 1))
                + ", " + std::to_string(start) + ", " + std::to_string(start + 380) + "]";
  }
  if (!chapters) {
    return "{\"surah\": " + std::to_string(surah) + ", \"ayah\": " + std::to_string(verse) + ", \"segments\": ["
           + segments + "]}";
  }
  return "{\"verse_key\": \"" + std::to_string(surah) + ":" + std::to_string(verse)
         + "\", \"timestamp_from\": 100000, \"timestamp_to\": 116000, \"duration\": 16000, \"segments\": ["
         + segments + "]}";
}

// Whole recitations over and over (a reciter's every surah), up to the size.
fs::path WriteTimings(bool chapters) {
  const fs::path path = fs::temp_directory_path()
                        / ("lumaqi-bench-timings-" + std::to_string(::getpid()) + (chapters ? "-c" : "-v") + ".json");
  std::ofstream out(path, std::ios::binary);
  out << (chapters ? "{\"audio_files\": [" : "[");
  std::uintmax_t written = 0;
  for (int surah = 1; written < kFileBytes; surah = surah % SurahCount + 1) {
    std::string entry = chapters ? "{\"id\": 7, \"chapter_id\": " + std::to_string(surah) + ", \"timestamps\": [" : "";
    for (int verse = 1; verse <= SurahVerseCount[surah - 1]; ++verse) {
      if (chapters) entry += (verse == 1 ? "" : ", ") + VerseEntry(true, surah, verse);
      else entry += (written == 0 && verse == 1 ? "" : ", ") + VerseEntry(false, surah, verse);
    }
    if (chapters) entry = (written == 0 ? "" : ", ") + entry + "]}";
    out << entry;
    written += entry.size();
  }
  out << (chapters ? "]}" : "]");
  return path;
}

void ReadTimings(benchmark::State& state, bool chapters) {
  const fs::path path = WriteTimings(chapters);
  const double bytes = static_cast<double>(fs::file_size(path));
  double peak = 0;
  for (auto _ : state) {
    ResetPeak();
    const long before = StatusKb("VmRSS");
    {
      TTimingsFile timings;
      TImportReport report;
      timings.Load(path, report);
      benchmark::DoNotOptimize(timings.Empty());
    }
    peak = std::max(peak, (StatusKb("VmHWM") - before) * 1024.0);
  }
  fs::remove(path);
  state.counters["file_MB"] = bytes / (1 << 20);
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["peak_per_file_byte"] = peak / bytes;
}

void BM_ReadVerseTimings60MB(benchmark::State& state) { ReadTimings(state, false); }
void BM_ReadChapterTimings60MB(benchmark::State& state) { ReadTimings(state, true); }

BENCHMARK(BM_ReadVerseTimings60MB)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChapterTimings60MB)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumaqi

BENCHMARK_MAIN();
