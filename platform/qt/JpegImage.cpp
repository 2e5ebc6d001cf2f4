#include "platform/qt/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace lumaqi {

namespace {

// libjpeg reports errors through a callback that must not return. Throwing a
// C++ exception through its C frames is not safe, so the callback jumps back
// to the setjmp of the step that called into libjpeg, and the C++ side throws
// after that step has returned.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void FailDecode(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings (level -1) mean damaged data, such as a file cut short, that
// libjpeg would paper over with grey; a damaged picture is refused instead.
extern "C" void JudgeMessage(j_common_ptr info, int level) {
  if (level < 0) FailDecode(info);
}

extern "C" void KeepQuiet(j_common_ptr) {}

// Each step runs with only trivially destructible locals, so a longjmp out of
// libjpeg skips no destructor.
bool ReadHeader(jpeg_decompress_struct* info, JpegErrorManager* errors, const std::uint8_t* data,
                unsigned long size) {
  if (setjmp(errors->jump) != 0) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, size);
  jpeg_read_header(info, TRUE);
  return true;
}

bool StartDecompress(jpeg_decompress_struct* info, JpegErrorManager* errors) {
  if (setjmp(errors->jump) != 0) return false;
  info->out_color_space = JCS_EXT_BGR;  // rows come out in the bitmap's byte order
  jpeg_start_decompress(info);
  return true;
}

bool SizeAllowed(const jpeg_decompress_struct& info, JpegErrorManager& errors) {
  if (std::int64_t(info.image_width) * std::int64_t(info.image_height) <= MaxPicturePixels) return true;
  std::snprintf(errors.message, sizeof errors.message, "the picture is too large (%u x %u pixels)",
                unsigned(info.image_width), unsigned(info.image_height));
  return false;
}

bool ReadRows(jpeg_decompress_struct* info, JpegErrorManager* errors, std::uint8_t* pixels, long stride) {
  if (setjmp(errors->jump) != 0) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = pixels + stride * long(info->output_scanline);
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

void LoadJpeg(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name) {
  const std::string failure = "The picture " + name + " could not be decoded: ";
  if (data.empty()) throw Exception(failure + "the JPEG data is empty.");
  jpeg_decompress_struct info{};
  JpegErrorManager errors{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = FailDecode;
  errors.pub.emit_message = JudgeMessage;
  errors.pub.output_message = KeepQuiet;

  bool ok = ReadHeader(&info, &errors, data.data(), static_cast<unsigned long>(data.size())) &&
            SizeAllowed(info, errors) && StartDecompress(&info, &errors);
  QImage picture;
  if (ok) {
    picture = QImage(int(info.output_width), int(info.output_height), QImage::Format_BGR888);
    ok = !picture.isNull() && ReadRows(&info, &errors, picture.bits(), long(picture.bytesPerLine()));
    if (picture.isNull()) std::snprintf(errors.message, sizeof errors.message, "the picture is too large");
  }
  jpeg_destroy_decompress(&info);
  if (!ok) throw Exception(failure + errors.message + ".");
  bitmap.SetImage(picture);
}

}  // namespace lumaqi
