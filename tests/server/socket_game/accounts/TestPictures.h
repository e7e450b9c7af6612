#pragma once
// Real pictures made in memory for the upload tests.

#include <cstddef>
#include <cstdint>
#include <string>

namespace game_test {

// A PNG of `width` by `height` noise pixels, padded with a comment chunk to at least `bytes`
// bytes in all when that is more than the picture alone.
std::string png_picture(std::uint32_t width, std::uint32_t height, std::size_t bytes = 0);
// A JPEG of `width` by `height` pixels.
std::string jpeg_picture(std::uint32_t width, std::uint32_t height);

}  // namespace game_test
