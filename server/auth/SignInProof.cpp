/*
 * Loads the sign-in public key and checks tokens against it. load_key turns a text or a file into
 * an optional key, the form the constructor takes; the shorter check verifies a token with that
 * key, and the longer one builds on it by also matching route and name. Having no key is a normal
 * result of loading and becomes an error only when a token is checked.
 */
#include "server/auth/SignInProof.h"

#include "server/auth/SigningKeys.h"

namespace auth {

ludo::Result<std::optional<PublicKey>> SignInProof::load_key(const std::string& text, const std::filesystem::path& file) {
  using Key = std::optional<PublicKey>;
  // A text that is set wins over the file, and a bad one is an error rather than a reason to try
  // the file.
  if (!text.empty()) {
    const auto key = public_key_from_text(text);
    if (!key) return ludo::error(key.error_kind(), "the sign-in public key: " + key.error());
    return Key{*key};
  }
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return Key{};
  const auto key = read_public_key_file(file);
  if (!key) return ludo::error(key.error_kind(), "the sign-in public key: " + key.error());
  return Key{*key};
}

ludo::Result<IdentityClaims> SignInProof::check(const std::string& token, std::int64_t now) const {
  if (!key_) return ludo::error(ludo::ErrorKind::unavailable, "sign-in tokens cannot be checked here: no sign-in public key is set");
  if (token.empty()) return ludo::error(ludo::ErrorKind::bad_input, "the sign-in token is missing");
  return IdentityToken::verify(token, *key_, now);
}

ludo::Result<IdentityClaims> SignInProof::check(const std::string& token, const std::string& route,
                                                const std::string& name, std::int64_t now) const {
  auto claims = check(token, now);
  if (!claims) return claims;
  if (claims->route != route) return ludo::error("the sign-in token is for another route");
  if (claims->name != name) return ludo::error("the sign-in token is for another name");
  return claims;
}

}  // namespace auth
