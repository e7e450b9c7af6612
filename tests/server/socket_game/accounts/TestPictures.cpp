/*
 * Builds PNG and JPEG files in memory with libpng and libjpeg, from pixels that are the same on
 * every run, and returns their bytes as strings. A PNG can also be lengthened to a wanted size
 * with a hand-made text chunk, whose checksum comes from zlib.
 */
#include "TestPictures.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace game_test {

namespace {

// The generator starts from a fixed state, so equal sizes give equal pixels. Unsigned arithmetic
// wraps by definition, and noise keeps the picture from compressing to almost nothing.
std::vector<unsigned char> noise(std::size_t size) {
  std::vector<unsigned char> pixels(size);
  unsigned state = 12345;
  for (auto& p : pixels) p = static_cast<unsigned char>((state = state * 1103515245U + 12345U) >> 16);
  return pixels;
}

// Most significant byte first, the order PNG uses for its integers.
void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

}  // namespace

std::string png_picture(std::uint32_t width, std::uint32_t height, std::size_t bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  const auto pixels = noise(PNG_IMAGE_SIZE(image));
  png_alloc_size_t size = 0;
  // With no buffer, this call only works out the size needed; the second one writes.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
  out.resize(size);
  constexpr std::size_t kChunkOverhead = 12 + 8;  // length, type, CRC, and the keyword "Comment\0"
  if (bytes <= out.size() + kChunkOverhead) return out;
  // A tEXt chunk just before IEND: readers skip it, and it makes the file as long as asked.
  std::string chunk = "tEXtComment";
  chunk.push_back('\0');
  // For a picture of 1000 bytes and a wanted 1500, this adds 480 fillers: 20 bytes of overhead and
  // 480 make the missing 500.
  chunk.append(bytes - out.size() - kChunkOverhead, 'x');
  std::string framed;
  // The length field counts the data without the four type letters, while the CRC below covers
  // both.
  put_u32(framed, static_cast<std::uint32_t>(chunk.size() - 4));
  framed += chunk;
  put_u32(framed, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
  // IEND has no data, so it is exactly the last 12 bytes.
  out.insert(out.size() - 12, framed);
  return out;
}

std::string jpeg_picture(std::uint32_t width, std::uint32_t height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  // One row of noise serves for every line of the picture.
  auto pixels = noise(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  // The library allocated this buffer with malloc and leaves it to the caller, so it is freed
  // after the copy.
  std::free(buffer);
  return out;
}

}  // namespace game_test
