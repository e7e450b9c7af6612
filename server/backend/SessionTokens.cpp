/*
 * Makes and reads the backend's session tokens. The user id travels in the token's subject behind
 * a fixed prefix that issuing adds and checking cuts off again, so both directions must agree on
 * prefix and route.
 */
#include "server/backend/SessionTokens.h"

namespace backend {

namespace {

constexpr std::string_view kSubjectPrefix = "user:";

}  // namespace

Session SessionTokens::issue(const std::string& user_id, std::int64_t now) const {
  const auth::IdentityClaims claims{.subject = std::string(kSubjectPrefix) + user_id, .route = kRoute, .name = user_id,
                                    .email = "", .phone = "", .issued_at = now, .expires_at = now + lifetime_};
  return {user_id, auth::IdentityToken::sign(claims, keys_.secret), claims.expires_at};
}

ludo::Result<Session> SessionTokens::check(const std::string& token, std::int64_t now) const {
  if (token.empty()) return ludo::error("no session token: log in first");
  const auto claims = auth::IdentityToken::verify(token, keys_.public_key, now);
  if (!claims) return ludo::error("the session token is not valid: " + claims.error());
  // A valid signature is not enough: route and prefix must match too, and then "user:123456" gives
  // the account 123456.
  if (claims->route != kRoute || !claims->subject.starts_with(kSubjectPrefix)) {
    return ludo::error("the session token is not a backend session");
  }
  return Session{claims->subject.substr(kSubjectPrefix.size()), token, claims->expires_at};
}

}  // namespace backend
