#pragma once
// The sign-in service's Ed25519 key pair. It comes from a setting (the Base64 of a 32-byte seed)
// or from the file "identity.key" in the service's folder, made on the first start with owner-only
// access. The public half is written beside it as "identity.pub" (Base64 text), where the other
// services of the machine read it.

#include <filesystem>
#include <string_view>

#include "common/Result.h"
#include "server/auth/IdentityToken.h"

namespace auth {

struct SigningKeys {
  SecretKey secret{};
  PublicKey public_key{};

  static constexpr const char* kSecretFile = "identity.key";
  static constexpr const char* kPublicFile = "identity.pub";

  // From the Base64 text of a 32-byte seed.
  static ludo::Result<SigningKeys> from_seed_text(std::string_view base64);
  // The pair kept in `folder`, made (and the folder too) when there is none yet.
  static ludo::Result<SigningKeys> load_or_create(const std::filesystem::path& folder);
  // Writes the public half to `folder`/identity.pub.
  ludo::Result<void> publish(const std::filesystem::path& folder) const;
  // Writes the public half (Base64 text) to `file`, its folder made as needed.
  ludo::Result<void> publish_to(const std::filesystem::path& file) const;
};

// A public key from its Base64 text, or from a file holding that text (surrounding blanks allowed).
ludo::Result<PublicKey> public_key_from_text(std::string_view base64);
ludo::Result<PublicKey> read_public_key_file(const std::filesystem::path& file);

}  // namespace auth
