#pragma once
// libsodium helpers shared by the servers: start-up and Base64 both ways.

#include <optional>
#include <string>
#include <string_view>

namespace auth {

// Starts libsodium once per process; aborts when it cannot (no safe way to go on).
void ensure_sodium();

// Unpadded URL-safe Base64 (tokens) and standard padded Base64 (key texts).
std::string to_base64url(std::string_view bytes);
std::string to_base64(std::string_view bytes);
// The bytes, or nothing for text that is not of that alphabet.
std::optional<std::string> from_base64url(std::string_view text);
std::optional<std::string> from_base64(std::string_view text);

}  // namespace auth
