#pragma once
// Session tokens of the backend: identity tokens in the sign-in service's format, with subject
// "user:<user_id>" and route "backend", signed with the backend's own key pair. The room service
// trusts them with the public half that the backend publishes.

#include <cstdint>
#include <string>

#include "common/Result.h"
#include "server/auth/SigningKeys.h"

namespace backend {

struct Session {
  std::string token;
  std::int64_t expires_at = 0;  // Unix seconds
};

class SessionTokens {
 public:
  static constexpr const char* kRoute = "backend";

  SessionTokens(auth::SigningKeys keys, std::int64_t lifetime_seconds) : keys_(keys), lifetime_(lifetime_seconds) {}

  // A new token for the account, valid from `now` for the lifetime. Its claims name the user id
  // alone: names and e-mail addresses change, and the token must not outlive them.
  Session issue(const std::string& user_id, std::int64_t now) const;
  // The account `token` speaks for: an error for a missing, forged, expired or foreign token.
  ludo::Result<std::string> user_of(const std::string& token, std::int64_t now) const;
  // True when the token is past half its lifetime: the next answer hands out a fresh one.
  bool due_for_renewal(const std::string& token, std::int64_t now) const;

 private:
  ludo::Result<auth::IdentityClaims> claims_of(const std::string& token, std::int64_t now) const;

  const auth::SigningKeys keys_;
  const std::int64_t lifetime_;
};

}  // namespace backend
