#include "app/platform/sdl/PhotoDecoding.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace sdl {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t big_endian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The first chunk of a PNG is IHDR: width and height as 4-byte big-endian numbers.
ludo::Result<PhotoHeader> png_header(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return ludo::error("a PNG without its header");
  return PhotoHeader{PhotoFormat::Png, big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
}

bool starts_frame(std::uint8_t marker) {
  // SOF0 to SOF15, apart from DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A JPEG's segments up to its first frame header, which holds height and width as 2-byte
// big-endian numbers.
ludo::Result<PhotoHeader> jpeg_header(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return ludo::error("a JPEG with a broken segment");
    const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const std::size_t length = big_endian(bytes, at + 2, 2);
    if (starts_frame(marker)) {
      if (length < 7 || at + 9 > bytes.size()) break;
      return PhotoHeader{PhotoFormat::Jpeg, big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2)};
    }
    if (length < 2) return ludo::error("a JPEG with a broken segment");
    at += 2 + length;
  }
  return ludo::error("a JPEG without its frame header");
}

bool fits(std::uint32_t width, std::uint32_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPhotoSide && height <= kMaxPhotoSide;
}

// `photo` scaled down to kKeptPhotoSide on its longer side, the shape kept; as it is when smaller.
ludo::Result<SurfacePtr> kept_size(SurfacePtr photo) {
  const int longer = std::max(photo->w, photo->h);
  if (longer <= kKeptPhotoSide) return photo;
  const auto scaled_side = [longer](int side) { return std::max(1, side * kKeptPhotoSide / longer); };
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(photo.get(), SDL_PIXELFORMAT_RGBA32, 0));
  SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, scaled_side(photo->w), scaled_side(photo->h), 32, SDL_PIXELFORMAT_RGBA32));
  if (!rgba || !kept) return ludo::error(fmt::format("cannot scale the photo: {}", SDL_GetError()));
  SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitScaled(rgba.get(), nullptr, kept.get(), nullptr) != 0) {
    return ludo::error(fmt::format("cannot scale the photo: {}", SDL_GetError()));
  }
  return kept;
}

}  // namespace

ludo::Result<PhotoHeader> read_photo_header(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return png_header(bytes);
  if (bytes.starts_with("\xFF\xD8\xFF")) return jpeg_header(bytes);
  return ludo::error("neither a PNG nor a JPEG");
}

ludo::Result<SurfacePtr> decode_photo(std::string_view bytes) {
  const auto header = read_photo_header(bytes);
  if (!header) return ludo::error(header.error());
  if (!fits(header->width, header->height)) {
    return ludo::error(fmt::format("a photo of {} x {} pixels (at most {} a side)", header->width, header->height, kMaxPhotoSide));
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return ludo::error("too many bytes");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return ludo::error(SDL_GetError());
  // The decoder of the format the header named: SDL_image's own guess would hand bytes behind a
  // JPEG header that its stricter check refuses on to its other decoders (SVG, XCF, ...).
  SurfacePtr decoded(header->format == PhotoFormat::Png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
  SDL_RWclose(source);
  if (!decoded) return ludo::error(fmt::format("unreadable: {}", IMG_GetError()));
  // The decoder reads the size again itself; a header that said otherwise does not get past.
  if (decoded->w < 1 || decoded->h < 1 || !fits(static_cast<std::uint32_t>(decoded->w), static_cast<std::uint32_t>(decoded->h))) {
    return ludo::error("a photo larger than its header said");
  }
  return kept_size(std::move(decoded));
}

}  // namespace sdl
