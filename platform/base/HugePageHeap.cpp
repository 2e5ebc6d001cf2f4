#include "platform/base/HugePageHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lumaqi {

#if defined(__GLIBC__)
namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
// More than a start allocates on the heap, its pictures included, so it all
// lands in the reserve.
constexpr int HeapReserve = 16 << 20;
// Pictures too come from the heap, where a freed one's memory serves the next
// without new page faults. glibc would move its threshold up to this size as
// large blocks are freed; setting the other parameters fixes it instead.
constexpr int MmapThreshold = 32 << 20;
// Each block has a header of two words just below it. Asked for two headers
// less than the distance, the filler stops one header short of the boundary:
// the free top's header lies on the ordinary page below it, and the first
// block handed out after the filler starts on it.
constexpr std::uintptr_t BlockHeader = 2 * sizeof(std::size_t);

// The small pages between the heap's free top and the first 2 MiB boundary.
// Never freed: given back, they would be handed out before the huge pages.
// Volatile, or the compiler drops an allocation nobody reads.
void* volatile boundaryFiller = nullptr;

std::uintptr_t AlignUp(std::uintptr_t address) { return (address + HugePage - 1) & ~(HugePage - 1); }
std::uintptr_t AlignDown(std::uintptr_t address) { return address & ~(HugePage - 1); }
std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

}  // namespace

void UseHugePagesForHeap() {
  // glibc makes its heap on the first allocation; where it still has none
  // after one, another allocator (a sanitizer's) serves malloc.
  void* volatile probe = std::malloc(1);
  std::free(probe);
  if (::mallinfo2().arena == 0) return;
  ::mallopt(M_TOP_PAD, HeapReserve);
  ::mallopt(M_TRIM_THRESHOLD, 2 * HeapReserve);
  ::mallopt(M_MMAP_THRESHOLD, MmapThreshold);
  // The heap hands out blocks from the bottom of its free top, in order: fill
  // it up to the next 2 MiB boundary, growing the heap by the reserve. Read
  // after the settings, which merge small free blocks into the top.
  const std::uintptr_t top = HeapEnd() - ::mallinfo2().keepcost;
  const std::uintptr_t firstHuge = AlignUp(top);
  if (firstHuge - top > 2 * BlockHeader) boundaryFiller = std::malloc(firstHuge - top - 2 * BlockHeader);
  // A free top that already reached past the boundary did not grow for the
  // filler: a block of the reserve's size, at once freed, grows it.
  if (HeapEnd() < firstHuge + HeapReserve) {
    void* volatile growth = std::malloc(HeapReserve);
    std::free(growth);
  }
  const std::uintptr_t end = AlignDown(HeapEnd());
  if (end > firstHuge) ::madvise(reinterpret_cast<void*>(firstHuge), end - firstHuge, MADV_HUGEPAGE);
}
#else
void UseHugePagesForHeap() {}
#endif

}  // namespace lumaqi
