#include "tests/media/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace lumaqi::test {
namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

std::size_t AllocationsSoFar() { return allocations.load(); }

}  // namespace lumaqi::test

// Every other form of new (arrays, nothrow) ends in this one.
void* operator new(std::size_t size) {
  lumaqi::test::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
