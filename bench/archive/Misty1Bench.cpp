// MISTY1 deciphering throughput: ours against Botan 2's, on the same buffers.
#include <benchmark/benchmark.h>
#include <botan/block_cipher.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/SimpleMisty1.h"

namespace {

// Both benchmarks set the same 16-byte key, so they decipher identical inputs.
const std::string Key("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);

std::vector<std::uint8_t> Buffer(std::size_t length) {
  std::vector<std::uint8_t> buffer(length);
  // A non-constant filler that wraps to a byte, for example i = 2 gives 269, stored as 13. The
  // contents do not affect the timing.
  for (std::size_t i = 0; i < length; ++i) buffer[i] = std::uint8_t(i * 131 + 7);
  return buffer;
}

void BM_Lumaqi_Misty1_Decrypt(benchmark::State& state) {
  lumaqi::TSimpleMisty1 cipher;
  cipher.SetKey(Key);
  std::vector<std::uint8_t> buffer = Buffer(std::size_t(state.range(0)));
  for (auto _ : state) {
    // The same buffer is deciphered in place on every pass, so no allocation or copy is timed.
    cipher.DecryptBuffer(buffer.data(), buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_Botan2_Misty1_Decrypt(benchmark::State& state) {
  auto cipher = Botan::BlockCipher::create_or_throw("MISTY1");
  cipher->set_key(reinterpret_cast<const std::uint8_t*>(Key.data()), Key.size());
  std::vector<std::uint8_t> buffer = Buffer(std::size_t(state.range(0)));
  for (auto _ : state) {
    // Botan takes a count of whole 8-byte blocks. All three sizes are multiples of 8, for example
    // 272 bytes = 34 blocks, so both benchmarks cover the same bytes.
    cipher->decrypt_n(buffer.data(), buffer.data(), buffer.size() / 8);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// 272 bytes is the archive header size; 64 KiB and 1 MiB stand in for entry-sized buffers.
BENCHMARK(BM_Lumaqi_Misty1_Decrypt)->Arg(272)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Botan2_Misty1_Decrypt)->Arg(272)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
