/*
 * Writes identity claims as a signed text token and reads them back. sign serialises the claims,
 * encodes them and signs the encoded text including its version prefix. verify goes the other way:
 * shape and signature first, then the claims, and last the times against the caller's clock. The
 * first failed step ends the check with an error, so claims are returned only after all of them
 * pass.
 */
#include "server/auth/IdentityToken.h"

#include <sodium.h>

#include <boost/json/serialize.hpp>

#include "common/JsonRules.h"
#include "server/auth/Sodium.h"

namespace auth {

namespace {

namespace json_rules = ludo::json_rules;
constexpr std::string_view kVersion = "v1.";

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

ludo::Result<std::int64_t> seconds(const boost::json::object& claims, std::string_view key) {
  const auto* value = claims.if_contains(key);
  // Only a signed 64-bit integer is accepted; text or a fraction such as 1.5 is refused, not
  // converted.
  if (value == nullptr || !value->is_int64()) return ludo::error(ludo::ErrorKind::bad_input, "the token's times are malformed");
  return value->as_int64();
}

ludo::Result<IdentityClaims> read_claims(const boost::json::object& object) {
  IdentityClaims claims;
  // Pairs each key with the member it fills; the first claim that cannot be read drops the partly
  // filled result.
  for (auto [key, field] : {std::pair{"sub", &claims.subject}, std::pair{"route", &claims.route},
                            std::pair{"name", &claims.name}, std::pair{"email", &claims.email},
                            std::pair{"phone", &claims.phone}}) {
    auto text = json_rules::text(object, key);
    if (!text) return ludo::error(ludo::ErrorKind::bad_input, "the token's claims are malformed");
    *field = std::move(text).value();
  }
  const auto issued = seconds(object, "iat");
  const auto expires = seconds(object, "exp");
  // When both times are malformed, the failure of "iat" is the one reported.
  if (!issued || !expires) return issued ? expires.failure() : issued.failure();
  claims.issued_at = *issued;
  claims.expires_at = *expires;
  return claims;
}

}  // namespace

std::string IdentityToken::sign(const IdentityClaims& claims, const SecretKey& key) {
  ensure_sodium();
  const boost::json::object object{{"sub", claims.subject}, {"route", claims.route}, {"name", claims.name},
                                   {"email", claims.email}, {"phone", claims.phone},  {"iat", claims.issued_at},
                                   {"exp", claims.expires_at}};
  const std::string signed_part = std::string(kVersion) + to_base64url(boost::json::serialize(object));
  std::string signature(crypto_sign_BYTES, '\0');
  // The null argument skips the length output, which is not needed because a detached signature
  // has a fixed size.
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes_of(signed_part),
                       signed_part.size(), key.data());
  return signed_part + "." + to_base64url(signature);
}

ludo::Result<IdentityClaims> IdentityToken::verify(std::string_view token, const PublicKey& key, std::int64_t now) {
  if (token.size() > kMaxLength) return ludo::error(ludo::ErrorKind::bad_input, "the token is too long");
  if (!token.starts_with(kVersion)) return ludo::error(ludo::ErrorKind::bad_input, "not a sign-in token");
  // URL-safe Base64 contains no dot, so the last one separates the signature. In "v1.abc" the last
  // dot is the prefix's own at index 2, below the prefix length of 3, and the token is refused.
  const auto dot = token.rfind('.');
  if (dot < kVersion.size()) return ludo::error(ludo::ErrorKind::bad_input, "not a sign-in token");
  const std::string_view signed_part = token.substr(0, dot);
  const auto signature = from_base64url(token.substr(dot + 1));
  // The size must be checked here because the verify call below takes no signature length and
  // reads crypto_sign_BYTES bytes.
  if (!signature || signature->size() != crypto_sign_BYTES) return ludo::error(ludo::ErrorKind::bad_input, "the token's signature is malformed");
  ensure_sodium();
  // The check covers the text exactly as received, so the JSON never has to be serialised again in
  // the same form.
  if (crypto_sign_verify_detached(bytes_of(*signature), bytes_of(signed_part), signed_part.size(), key.data()) != 0) {
    return ludo::error("the token's signature does not match");
  }
  // Only a signed token is decoded further.
  const auto payload = from_base64url(signed_part.substr(kVersion.size()));
  if (!payload) return ludo::error(ludo::ErrorKind::bad_input, "the token's claims are malformed");
  const auto object = json_rules::parse_object(*payload);
  if (!object) return ludo::error(ludo::ErrorKind::bad_input, "the token's claims are malformed");
  auto claims = read_claims(*object);
  if (!claims) return claims;
  // The expiry second itself is already too late: a token expiring at 4600 passes at 4599 and
  // fails at 4600.
  if (claims->expires_at <= now) return ludo::error("the token has expired");
  // With now at 1000, an issue time of 1060 still passes and 1061 is refused.
  if (claims->issued_at > now + kClockSkewSeconds) return ludo::error("the token is issued in the future");
  return claims;
}

}  // namespace auth
