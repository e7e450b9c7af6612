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
  std::string user_id;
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
  // The account `token` speaks for and when the token ends: an error for a missing, forged,
  // expired or foreign token.
  ludo::Result<Session> check(const std::string& token, std::int64_t now) const;
  // True for a session past half its lifetime: the next answer hands out a fresh one.
  bool due_for_renewal(const Session& session, std::int64_t now) const { return session.expires_at - now < lifetime_ / 2; }

 private:
  const auth::SigningKeys keys_;
  const std::int64_t lifetime_;
};

}  // namespace backend
