#pragma once
// Pictures of the archive beside the program, read when a window needs them.
#include <string>

#include "platform/qt/Bitmap.h"

namespace lumaqi {

class TCustomSDBackground;

// A JPEG or BMP picture, by its entry name. A missing entry or a picture that
// does not decode raises lumaqi::Exception naming the entry; the bitmap stays.
void ReadArchivePicture(TBitmap& picture, const std::string& entryName);

// A JPEG entry as the picture of a background.
void ReadArchiveBackground(TCustomSDBackground& background, const std::string& entryName);

}  // namespace lumaqi
