#pragma once
// Whether uploaded bytes are a whole PNG or JPEG picture: the header is read and every row of
// the picture data is decoded, within a size per side, and nothing may follow the picture's end.
// Bytes that only begin like a picture (an HTML page behind a PNG signature) are refused. A plain
// function of the bytes, so it can be driven with any input.

#include <cstdint>
#include <string_view>

#include "common/Result.h"

namespace socket_game {

enum class PictureFormat { png, jpeg };

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct CheckedPicture {
  PictureFormat format;
  PictureSize size;
};

inline constexpr std::uint32_t kMaxPictureSide = 2048;

// The format and size of `bytes` when they are one whole picture of at most kMaxPictureSide
// pixels a side; an error naming the fault otherwise.
ludo::Result<CheckedPicture> check_picture(std::string_view bytes);

}  // namespace socket_game
