#include "platform/qt/PictureMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace lumaqi {

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this a picture takes ordinary memory: rounding it up to a huge page
// would leave most of that page unused.
constexpr std::size_t HugePictureBytes = HugePage / 4;

struct TPictureMapping {
  void* start;
  std::size_t length;
};

void ReleaseMapping(void* info) {
  auto* mapping = static_cast<TPictureMapping*>(info);
  ::munmap(mapping->start, mapping->length);
  delete mapping;
}

// A mapping one huge page longer than needed, so that the pixels can start on a
// huge page boundary.
uchar* MapAligned(std::size_t bytes, TPictureMapping& mapping) {
  const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  mapping.length = rounded + HugePage;
  mapping.start = ::mmap(nullptr, mapping.length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping.start == MAP_FAILED) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(mapping.start);
  auto* pixels = reinterpret_cast<uchar*>((address + HugePage - 1) / HugePage * HugePage);
  ::madvise(pixels, rounded, MADV_HUGEPAGE);  // a hint: without huge pages the memory is still good
  return pixels;
}

}  // namespace

QImage MakePictureImage(QSize size, QImage::Format format) {
  if (size.isEmpty()) return QImage(size, format);
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows are padded to 32 bits, as in the images Qt makes itself.
  const std::int64_t bytesPerLine = (std::int64_t(size.width()) * depth + 31) / 32 * 4;
  const std::int64_t bytes = bytesPerLine * size.height();
  if (bytes < std::int64_t(HugePictureBytes) || bytesPerLine > std::numeric_limits<int>::max()) {
    return QImage(size, format);
  }
  auto* mapping = new TPictureMapping{};
  uchar* pixels = MapAligned(std::size_t(bytes), *mapping);
  if (pixels == nullptr) {
    delete mapping;
    return QImage(size, format);
  }
  return QImage(pixels, size.width(), size.height(), bytesPerLine, format, ReleaseMapping, mapping);
}

}  // namespace lumaqi
