/*
 * Loads the trusted public keys and checks sign-in tokens against them. check() only reads the
 * keys, so connections on several threads can share one object.
 */
#include "server/rooms/TrustedKeys.h"

#include <fmt/format.h>

#include <system_error>

#include "protocol/rooms/Messages.h"
#include "server/auth/SigningKeys.h"

namespace rooms_server {

namespace code = protocol::rooms::code;

ludo::Result<TrustedKeys> TrustedKeys::load(const std::vector<std::filesystem::path>& files) {
  std::vector<auth::PublicKey> keys;
  for (const auto& file : files) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    auto key = auth::read_public_key_file(file);
    if (!key) return ludo::error(fmt::format("public key file {}: {}", file.string(), key.error()));
    // If no file exists the list stays empty, which is still a success; check() then refuses every
    // token.
    keys.push_back(*key);
  }
  return TrustedKeys(std::move(keys));
}

ludo::Result<void, SignInRefusal> TrustedKeys::check(std::string_view user_id, std::string_view token,
                                                     std::int64_t now) const {
  // The first key that verifies the token decides. For user id "ann" the subject must be exactly
  // "user:ann"; any other subject ends the search, and later keys are not tried.
  for (const auto& key : keys_) {
    auto claims = auth::IdentityToken::verify(token, key, now);
    if (!claims) continue;
    if (claims->subject != fmt::format("user:{}", user_id)) {
      return SignInRefusal{code::wrong_user, "the token speaks for another user id"};
    }
    return {};
  }
  // No part of a refused token is echoed back.
  return SignInRefusal{code::authentication_refused, "the token is not valid: bad signature, malformed or expired"};
}

}  // namespace rooms_server
