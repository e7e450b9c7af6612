/*
 * Decides whether bytes are one complete PNG or JPEG by decoding them in full. The leading bytes
 * choose the decoder, the closing bytes must be the format's own end marker, and the size per side
 * is tested before the pixels are decoded. The decoded pixels are thrown away; only format and
 * size are returned. libpng reports faults by return value, libjpeg by a long jump, which shapes
 * the two halves differently.
 */
#include "server/socket_game/accounts/PictureCheck.h"

#include <fmt/format.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <string>
#include <vector>

namespace socket_game {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// The length is given because the text begins with zero bytes: without it the view would be empty,
// and every input ends with an empty view.
constexpr std::string_view kPngEnd{"\0\0\0\0IEND\xae\x42\x60\x82", 12};
constexpr std::string_view kJpegStart = "\xff\xd8\xff";
constexpr std::string_view kJpegEnd = "\xff\xd9";

ludo::Result<CheckedPicture> refused(const std::string& why) {
  return ludo::error(ludo::ErrorKind::bad_input, "the picture is not readable: " + why);
}

bool too_large(PictureSize size) {
  return size.width == 0 || size.height == 0 || size.width > kMaxPictureSide || size.height > kMaxPictureSide;
}

ludo::Result<CheckedPicture> check_png(std::string_view bytes) {
  if (!bytes.ends_with(kPngEnd)) return refused("bytes follow the PNG's end, or it has none");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const auto close = [](png_image* done) { png_image_free(done); };
  // Releases libpng's read state on each return below, including the refusals between the two read
  // calls.
  const std::unique_ptr<png_image, decltype(close)> guard(&image, close);
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return refused(image.message);
  const PictureSize size{image.width, image.height};
  // Has to come before the buffer is allocated, since the header alone sets its size. At 2048 by
  // 2048 in gray it is 4,194,304 bytes at most.
  if (too_large(size)) return refused(fmt::format("{} by {} pixels", size.width, size.height));
  // One byte a pixel is enough to make libpng inflate and unfilter every row.
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return refused(image.message);
  return CheckedPicture{PictureFormat::png, size};
}

// libjpeg reports through callbacks; an error (and a warning, which is how it reports corrupt or
// missing data it would paper over) jumps back out of the decode.
struct JpegFault {
  // Must stay the first member: jpeg_fault gets a pointer to the manager and casts it to the whole
  // JpegFault.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_fault(j_common_ptr info) {
  auto* fault = reinterpret_cast<JpegFault*>(info->err);
  (*info->err->format_message)(info, fault->message);
  std::longjmp(fault->jump, 1);
}

// Replaces libjpeg's own handler, which would count a warning and decode on. Levels from 0 up are
// trace messages and are dropped.
void jpeg_message(j_common_ptr info, int level) {
  if (level < 0) jpeg_fault(info);  // a warning: the data is damaged
}

// Plain C state only between setjmp and longjmp: nothing here has a destructor to skip.
bool decode_jpeg(std::string_view bytes, PictureSize& size, char* why) {
  jpeg_decompress_struct info{};
  JpegFault fault{};
  info.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = jpeg_fault;
  fault.manager.emit_message = jpeg_message;
  // Set before jpeg_create_decompress, as that call can already fail. A fault lands here with a
  // nonzero value, and destroying the zeroed or half-built struct is allowed.
  if (setjmp(fault.jump) != 0) {
    std::snprintf(why, JMSG_LENGTH_MAX, "%s", fault.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  size = {info.image_width, info.image_height};
  if (too_large(size)) {
    std::snprintf(why, JMSG_LENGTH_MAX, "%u by %u pixels", size.width, size.height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  // The row comes from libjpeg's image pool, so destroying info frees it after a fault too.
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width, 1);
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

ludo::Result<CheckedPicture> check_jpeg(std::string_view bytes) {
  if (!bytes.ends_with(kJpegEnd)) return refused("bytes follow the JPEG's end, or it has none");
  PictureSize size;
  char why[JMSG_LENGTH_MAX] = {};
  if (!decode_jpeg(bytes, size, why)) return refused(why);
  return CheckedPicture{PictureFormat::jpeg, size};
}

}  // namespace

ludo::Result<CheckedPicture> check_picture(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return check_png(bytes);
  if (bytes.starts_with(kJpegStart)) return check_jpeg(bytes);
  return ludo::error(ludo::ErrorKind::bad_input, "the picture is neither PNG nor JPEG");
}

}  // namespace socket_game
