#pragma once
// Pieces the audio benchmarks share.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace lumaqi {

// A folder of this run under /tmp, made on first use; main removes it at the end.
const std::filesystem::path& ScratchFolder();

// "audio/toneN.mp3" below the scratch folder: N seconds of a mono 22.05 kHz MP3
// tone like the recitation's, written once per run.
std::string ToneFile(int seconds);

// Decodes the file and plays its first endMs through a device of its own; the
// benchmark is skipped when the play did not run on the audio output.
void DecodeAndPlay(benchmark::State& state, const std::string& path, std::int32_t endMs);

// The process's resident size in megabytes.
double ResidentMegabytes();

// Runs the benchmarks the command line selects, then removes the scratch
// folder; the exit code of the program (1 for arguments it does not know).
int RunBenchmarks(int argc, char** argv);

}  // namespace lumaqi
