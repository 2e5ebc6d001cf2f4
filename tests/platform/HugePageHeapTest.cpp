#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/HugePageHeap.h"

namespace lumaqi {
namespace {

// The flags of the mapping that holds the address, from /proc/self/smaps.
std::string MappingFlags(std::uintptr_t address) {
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') inside = from <= address && address < to;
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return "";
}

bool HugePagesAvailable() {
  return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled") && mallinfo2().arena != 0;
}

// "hg" marks memory the kernel was asked to back with huge pages. The blocks
// fill more than a few huge pages, the last one among them.
void ExpectSmallBlocksInHugePageMemory() {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 40000; ++i) blocks.push_back(std::make_unique<char[]>(200));
  const std::string flags = MappingFlags(reinterpret_cast<std::uintptr_t>(blocks.back().get()));
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  // Large blocks still come and go.
  auto large = std::make_unique<char[]>(std::size_t(3) << 20);
  large[0] = large[(std::size_t(3) << 20) - 1] = 1;
}

TEST(HugePageHeapTest, SmallBlocksAllocatedAfterwardsLieInHugePageMemory) {
  if (!HugePagesAvailable()) GTEST_SKIP() << "no huge pages or no glibc heap here";
  UseHugePagesForHeap();
  ExpectSmallBlocksInHugePageMemory();
}

// A large block freed before leaves a free top that spans 2 MiB boundaries.
TEST(HugePageHeapTest, AFreeTopAlreadyPastTheBoundaryGrowsFirst) {
  if (!HugePagesAvailable()) GTEST_SKIP() << "no huge pages or no glibc heap here";
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  void* volatile large = std::malloc(std::size_t(3) << 20);
  std::free(large);
  UseHugePagesForHeap();
  ExpectSmallBlocksInHugePageMemory();
}

}  // namespace
}  // namespace lumaqi
