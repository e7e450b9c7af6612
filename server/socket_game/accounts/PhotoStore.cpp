/*
 * Takes a player's picture from Base64 text to a file in one folder and finds that file again by
 * its name. Saving bounds the text, decodes it, has check_picture accept the bytes and only then
 * writes them, the extension following the format that was found. Serving and deleting both go
 * through path_of, which accepts just the shape of name that save builds.
 */
#include "server/socket_game/accounts/PhotoStore.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>

#include "common/Files.h"
#include "server/socket_game/accounts/PictureCheck.h"
#include "server/socket_game/accounts/Secrets.h"

namespace socket_game {

namespace {

constexpr std::size_t kSuffixDigits = 16;

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

}  // namespace

PhotoStore::PhotoStore(std::filesystem::path folder, std::size_t max_bytes)
    : folder_(std::move(folder)), max_bytes_(max_bytes) {}

ludo::Result<std::string> PhotoStore::save(std::int64_t user_id, std::string_view base64) const {
  // Checked before decoding, so an oversized text costs nothing more.
  if (base64.size() > (max_bytes_ + 2) / 3 * 4) {
    return ludo::error(ludo::ErrorKind::bad_input, fmt::format("the picture is larger than {} bytes", max_bytes_));
  }
  // The extra 3 bytes cover a length that isn't a multiple of four, so room never decides whether
  // decoding succeeds.
  std::string bytes(base64.size() / 4 * 3 + 3, '\0');
  std::size_t size = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium stops at the first character it can't use and still reports
  // success, so the end has to be compared with the text's own.
  if (base64.empty() ||
      sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), base64.data(), base64.size(),
                        nullptr, &size, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != base64.data() + base64.size()) {
    return ludo::error(ludo::ErrorKind::bad_input, "the picture is not standard Base64");
  }
  bytes.resize(size);
  if (bytes.size() > max_bytes_) return ludo::error(ludo::ErrorKind::bad_input, fmt::format("the picture is larger than {} bytes", max_bytes_));
  const auto picture = check_picture(bytes);
  if (!picture) return picture.failure();
  const char* extension = picture->format == PictureFormat::png ? "png" : "jpg";

  std::string suffix;
  for (std::size_t i = 0; i < kSuffixDigits; ++i) suffix.push_back("0123456789abcdef"[Secrets::random_below(16)]);
  const auto name = fmt::format("{}-{}.{}", user_id, suffix, extension);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string why;
  if (!ludo::write_file_atomically(folder_ / name, bytes, &why)) return ludo::error(why);
  return name;
}

std::optional<std::filesystem::path> PhotoStore::path_of(std::string_view name) const {
  const auto dash = name.find('-');
  const auto dot = name.rfind('.');
  // In "42-0123456789abcdef.png" the dash is at 2 and the last dot must be at 19. With digits, hex
  // digits and two fixed extensions as the only other parts, no slash or ".." can get through.
  if (dash == std::string_view::npos || dash == 0 || dot != dash + 1 + kSuffixDigits) return std::nullopt;
  const auto id = name.substr(0, dash);
  const auto suffix = name.substr(dash + 1, kSuffixDigits);
  const auto extension = name.substr(dot + 1);
  if (!std::all_of(id.begin(), id.end(), is_digit) || !std::all_of(suffix.begin(), suffix.end(), is_hex) ||
      (extension != "png" && extension != "jpg")) {
    return std::nullopt;
  }
  return folder_ / std::string(name);
}

// Only the text after the last slash counts. A name of another shape is ignored, and a failed
// removal is not reported.
void PhotoStore::remove_for_url(std::string_view url) const {
  const auto slash = url.rfind('/');
  if (slash == std::string_view::npos) return;
  if (const auto path = path_of(url.substr(slash + 1))) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
  }
}

std::string_view PhotoStore::content_type(std::string_view name) {
  return name.ends_with(".png") ? "image/png" : "image/jpeg";
}

}  // namespace socket_game
