#pragma once
// Signed identity tokens of the sign-in service: "v1.<claims>.<signature>", the claims a JSON
// object and both parts in unpadded URL-safe Base64. The signature is Ed25519 over "v1.<claims>",
// made with the service's secret key and checked by every other service with its public key.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace auth {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

// Who a token speaks for. `subject` is stable per identity ("phone:+4915...", "google:<id>");
// `name` is the user name the identity signs in with (the number for a phone).
struct IdentityClaims {
  std::string subject;
  std::string route;  // "phone", "google" or "facebook"
  std::string name;
  std::string email;
  std::string phone;
  std::int64_t issued_at = 0;   // Unix seconds
  std::int64_t expires_at = 0;  // Unix seconds; the token is refused from then on

  friend bool operator==(const IdentityClaims&, const IdentityClaims&) = default;
};

class IdentityToken {
 public:
  // Longest token text accepted; anything longer is refused before it is decoded.
  static constexpr std::size_t kMaxLength = 4096;
  // How far the signer's clock may run ahead of the checker's.
  static constexpr std::int64_t kClockSkewSeconds = 60;

  static std::string sign(const IdentityClaims& claims, const SecretKey& key);
  // The claims when `token` carries a valid signature by `key`, is well formed, has not expired
  // at `now` and was not issued after `now` (give or take the clock skew); otherwise why not (no part of a refused token is trusted or echoed).
  static ludo::Result<IdentityClaims> verify(std::string_view token, const PublicKey& key, std::int64_t now);
};

}  // namespace auth
