/*
 * Wraps libsodium's start-up and its Base64 calls in string types. The four public converters only
 * pick a variant for encode or decode, and both of these start the library themselves, so callers
 * need no set-up.
 */
#include "server/auth/Sodium.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

namespace auth {

namespace {

std::string encode(std::string_view bytes, int variant) {
  ensure_sodium();
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  // The length from libsodium counts a closing NUL, which is cut off here: 32 bytes in standard
  // Base64 take 45, leaving 44.
  text.resize(text.find('\0'));
  return text;
}

std::optional<std::string> decode(std::string_view text, int variant) {
  ensure_sodium();
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at the first foreign character and still reports
  // success, so `end` must be compared with the end of the text. Even a trailing newline is
  // refused.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, &end, variant) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace

void ensure_sodium() {
  static const bool ready = [] {
    // A repeated start returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
      std::fputs("libsodium cannot start\n", stderr);
      std::abort();
    }
    return true;
  }();
  (void)ready;
}

std::string to_base64url(std::string_view bytes) { return encode(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING); }
std::string to_base64(std::string_view bytes) { return encode(bytes, sodium_base64_VARIANT_ORIGINAL); }
std::optional<std::string> from_base64url(std::string_view text) {
  return decode(text, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}
std::optional<std::string> from_base64(std::string_view text) { return decode(text, sodium_base64_VARIANT_ORIGINAL); }

}  // namespace auth
