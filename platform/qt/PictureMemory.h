#pragma once
// Memory for large pictures. A fresh 4 KiB page costs the kernel several
// microseconds on first touch, and a window's pictures and bitmaps are
// thousands of pages: the first paint waited mostly on that. A large picture
// is therefore placed in memory the kernel may back with 2 MiB pages. Where
// the system offers none, the memory is ordinary and only a little is spare.
#include <QImage>

namespace lumaqi {

// An image of the size and format with its pixels uninitialised, like
// QImage(size, format); null when there is no memory for it.
QImage MakePictureImage(QSize size, QImage::Format format);

}  // namespace lumaqi
