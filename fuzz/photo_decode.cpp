// A downloaded picture's bytes through the app's photo decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/platform/sdl/PhotoDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)sdl::decode_photo(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
