#pragma once
// The public keys the room service trusts, and the sign-in check over them: a user id and an
// identity token whose subject is "user:" + that id, signed by one of the keys and not expired.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "server/auth/IdentityToken.h"

namespace rooms_server {

// Why a sign-in was refused, as the protocol's codes name it.
struct SignInRefusal {
  std::string_view code;  // authentication_refused or wrong_user
  std::string message;
};

class TrustedKeys {
 public:
  // The keys of `files`; a file that does not exist is skipped (the service it belongs to may not
  // run here), one that exists but holds no key is an error.
  static ludo::Result<TrustedKeys> load(const std::vector<std::filesystem::path>& files);
  explicit TrustedKeys(std::vector<auth::PublicKey> keys) : keys_(std::move(keys)) {}

  // Ok when `token` speaks for `user_id` at Unix time `now`.
  ludo::Result<void, SignInRefusal> check(std::string_view user_id, std::string_view token, std::int64_t now) const;

  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<auth::PublicKey> keys_;
};

}  // namespace rooms_server
