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

// "hg" marks memory the kernel was asked to back with huge pages.
TEST(HugePageHeapTest, SmallBlocksAllocatedAfterwardsLieInHugePageMemory) {
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
  if (mallinfo2().arena == 0) GTEST_SKIP() << "malloc is not glibc's here";
  UseHugePagesForHeap();
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 5000; ++i) blocks.push_back(std::make_unique<char[]>(200));
  const std::string flags = MappingFlags(reinterpret_cast<std::uintptr_t>(blocks.back().get()));
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  // Large blocks still come and go.
  auto large = std::make_unique<char[]>(std::size_t(3) << 20);
  large[0] = large[(std::size_t(3) << 20) - 1] = 1;
}

}  // namespace
}  // namespace lumaqi
