#pragma once
// The proof a Google, Facebook or phone sign-in brings: a token of the sign-in service, checked
// with its public key. Without a key every such sign-in is refused (never taken on the client's
// word).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/Result.h"
#include "server/auth/IdentityToken.h"

namespace auth {

class SignInProof {
 public:
  explicit SignInProof(std::optional<PublicKey> key) : key_(key) {}

  // The key from its Base64 `text` when set, else from `file` when it exists, else none; an
  // error for a key that is set but unreadable.
  static ludo::Result<std::optional<PublicKey>> load_key(const std::string& text, const std::filesystem::path& file);

  bool has_key() const { return key_.has_value(); }
  // The token's identity when it is valid at `now` and speaks for `name` through `route`.
  ludo::Result<IdentityClaims> check(const std::string& token, const std::string& route, const std::string& name,
                                     std::int64_t now) const;
  // The token's identity when it is valid at `now`, whatever name it carries.
  ludo::Result<IdentityClaims> check(const std::string& token, std::int64_t now) const;

 private:
  std::optional<PublicKey> key_;
};

}  // namespace auth
