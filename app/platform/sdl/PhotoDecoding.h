#pragma once
// Downloaded photos from their bytes: PNG and JPEG only, and only up to a size a phone screen
// can use. The size is read from the header before anything is decoded, so a small file that
// claims a huge picture costs nothing.

#include <cstdint>
#include <string_view>

#include "app/platform/sdl/SdlHandles.h"
#include "common/Result.h"

namespace sdl {

enum class PhotoFormat { Png, Jpeg };

struct PhotoHeader {
  PhotoFormat format = PhotoFormat::Png;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Photos wider or taller than this are refused.
inline constexpr std::uint32_t kMaxPhotoSide = 2048;
// Photos are shown in slots of a few hundred canvas units: a bigger one is kept scaled down to
// this many pixels on its longer side, so the many photos a device keeps stay small in memory.
inline constexpr int kKeptPhotoSide = 512;

// The format and size the bytes' header states; an error for anything but a PNG or a JPEG, or
// a header cut short.
ludo::Result<PhotoHeader> read_photo_header(std::string_view bytes);

// The photo decoded, at most kKeptPhotoSide pixels a side; an error saying why not (another
// format, more than kMaxPhotoSide pixels a side, or bytes the decoder cannot read).
ludo::Result<SurfacePtr> decode_photo(std::string_view bytes);

}  // namespace sdl
