// Opening a 600-entry archive (header and directory checked and read) and
// reading one entry from it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"

namespace {

const std::string Password = "benchmark password";

// A 600-entry archive of 1 KiB to 64 KiB entries, written once per run.
class SampleArchive {
 public:
  SampleArchive() {
    // mkdtemp rewrites the XXXXXX in the string in place, which is why folder_ is set only after
    // the call.
    std::string folder = (std::filesystem::temp_directory_path() / "lumaqi-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = folder;
    lumaqi::TUxivWriter writer(Password);
    for (int i = 0; i < 600; ++i) {
      // i % 7 runs from 0 to 6, so the sizes cycle from 1024 up to 1024 << 6 = 65536 bytes.
      const std::size_t size = std::size_t(1024 << (i % 7));
      writer.AddEntry("Entry" + std::to_string(i) + ".bin", std::vector<std::uint8_t>(size, std::uint8_t(i)));
    }
    writer.SaveToFile(FileName());
  }
  // Removes the folder together with the archive. Errors are ignored so that teardown never
  // throws.
  ~SampleArchive() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string FileName() const { return (folder_ / "Bench.uxiv").string(); }

 private:
  std::filesystem::path folder_;
};

const SampleArchive& Sample() {
  // A function-local static is built on the first call only, so the archive is written once per
  // process and removed at exit.
  static const SampleArchive sample;
  return sample;
}

void BM_Uxiv_Open600(benchmark::State& state) {
  const std::string fileName = Sample().FileName();
  for (auto _ : state) {
    // A new reader on each iteration, so every pass times a full Open with its header and
    // directory checks.
    lumaqi::TUxiv reader;
    if (!reader.Open(fileName, Password)) state.SkipWithError("the sample archive does not open");
    benchmark::DoNotOptimize(reader.EntryNames().data());
  }
}

// Entry 599 is 32 KiB (1024 << 5), at the end of the directory.
void BM_Uxiv_ReadEntry(benchmark::State& state) {
  lumaqi::TUxiv reader;
  if (!reader.Open(Sample().FileName(), Password)) state.SkipWithError("the sample archive does not open");
  std::vector<std::uint8_t> stream;
  for (auto _ : state) {
    // Lookup ignores letter case, so this finds "Entry599.bin". Being the last of 600 names, it is
    // found only after every name has been compared.
    reader.ReadEntry(stream, "entry599.bin");
    benchmark::DoNotOptimize(stream.data());
  }
  // Uses the size of the last entry read, which is the same on every iteration.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}

BENCHMARK(BM_Uxiv_Open600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Uxiv_ReadEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
