#pragma once
// Counts the memory allocations of the whole test program, on every thread:
// its operator new is replaced.
#include <cstddef>

namespace lumaqi::test {

std::size_t AllocationsSoFar();

}  // namespace lumaqi::test
