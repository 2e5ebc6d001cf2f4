#pragma once
// The heap in memory the kernel may back with 2 MiB pages. A start allocates
// some megabytes, many small blocks and a few large pictures, and each fresh
// 4 KiB page of them costs a page fault: some microseconds on a desktop, over
// ten on a virtual machine, about a thousand faults per start. Where the system
// gives no huge pages (transparent huge pages off) the heap is as before, with
// some address space to spare.

namespace lumaqi {

// Call first thing in main, before any thread starts. Reserves the next
// megabytes of the heap in one step, lets the kernel back them with huge pages
// and keeps them (a heap given back and grown again would lose them). Does
// nothing outside glibc's allocator.
void UseHugePagesForHeap();

}  // namespace lumaqi
