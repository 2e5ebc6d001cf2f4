// Preloaded into both sides of cold_start.sh with "fresh-picture": the one
// 800 x 572 32-bit picture a program grabs of its window before saving it is
// given pages of its own, fresh from the kernel, however the program's heap
// is set up. The comparison then leaves out what the grab itself costs.
#define _GNU_SOURCE
#include <stddef.h>
#include <sys/mman.h>

extern void* __libc_malloc(size_t size);
extern void __libc_free(void* block);

static const size_t PictureBytes = 800 * 572 * 4;
static void* picture;

void* malloc(size_t size) {
  if (size == PictureBytes && picture == NULL) {
    void* pages = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages != MAP_FAILED) return picture = pages;
  }
  return __libc_malloc(size);
}

void free(void* block) {
  if (block != NULL && block == picture) {
    munmap(block, PictureBytes);
    picture = NULL;
    return;
  }
  __libc_free(block);
}
