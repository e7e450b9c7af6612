// A profile picture upload through the server's check. The first input byte chooses whether the
// rest is sent as its Base64 (the fuzzer works on the picture) or as the text itself.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/socket_game/accounts/PhotoStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const socket_game::PhotoStore store(std::filesystem::temp_directory_path() / "ludo-fuzz-photos", 256 * 1024);
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::string base64(sodium_base64_encoded_len(size - 1, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(base64.data(), base64.size(), data + 1, size - 1, sodium_base64_VARIANT_ORIGINAL);
    base64.pop_back();  // the terminating NUL
    text = std::move(base64);
  }
  if (const auto saved = store.save(7, text)) store.remove_for_url("/photos/" + saved.value());
  return 0;
}
