/*
 * Reads an entry of the program's archive and decodes it into a bitmap or into a background's
 * picture.
 */
#include "screens/ArchivePicture.h"

#include "controls/LibGraph.h"
#include "controls/SDBackground.h"
#include "core/UGlobal.h"
#include "platform/qt/BmpImage.h"

namespace lumaqi {

void ReadArchivePicture(TBitmap& picture, const std::string& entryName) {
  const std::vector<std::uint8_t> data = ReadArchiveEntry(ArchiveFileName(), entryName);
  // Only a name ending in ".jpg" is decoded as JPEG; every other entry is read as BMP.
  if (entryName.ends_with(".jpg")) {
    LoadJpegBitmap(picture, data, entryName);
  } else {
    LoadBmp(picture, data, entryName);
  }
}

void ReadArchiveBackground(TCustomSDBackground& background, const std::string& entryName) {
  LoadBackgroundJpeg(background, ReadArchiveEntry(ArchiveFileName(), entryName), entryName);
}

}  // namespace lumaqi
