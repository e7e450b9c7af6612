/*
 * Hashes and checks secrets with libsodium's argon2id. The constructor readies the library and
 * hashes a random secret as the decoy that matches() uses when nothing is stored. The configured
 * cost shapes new hashes only: a check follows the cost written in the stored string, so older
 * hashes still verify after the setting changes.
 */
#include "server/backend/PasswordHasher.h"

#include <sodium.h>

#include <array>

#include "server/auth/Sodium.h"

namespace backend {

namespace {

constexpr std::size_t kMaxMemoryKib = 1024 * 1024;
constexpr unsigned long long kMaxPasses = 16;

}  // namespace

std::optional<std::string> PasswordCost::invalid_setting() const {
  if (passes < crypto_pwhash_argon2id_OPSLIMIT_MIN || passes > kMaxPasses) return "the password hash passes must be 1 to 16";
  // The upper bound is tested in KiB, so a value whose product with 1024 wraps around is still
  // refused.
  if (memory_kib * 1024 < crypto_pwhash_argon2id_MEMLIMIT_MIN || memory_kib > kMaxMemoryKib) {
    return "the password hash memory must be 8 KiB to 1 GiB";
  }
  return std::nullopt;
}

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
  auth::ensure_sodium();
  decoy_ = hash(random_secret()).value_or("");
}

ludo::Result<std::string> PasswordHasher::hash(std::string_view secret) const {
  std::array<char, crypto_pwhash_argon2id_STRBYTES> text{};
  if (crypto_pwhash_argon2id_str(text.data(), secret.data(), secret.size(), cost_.passes, cost_.memory_kib * 1024) != 0) {
    return ludo::error(ludo::ErrorKind::unavailable, "out of memory for the password hash");
  }
  // The array is zero-terminated and padded; building from the pointer keeps only the text.
  return std::string(text.data());
}

bool PasswordHasher::matches(std::string_view secret, const std::string& stored) const {
  const std::string& checked = stored.empty() ? decoy_ : stored;
  const bool same = crypto_pwhash_argon2id_str_verify(checked.c_str(), secret.data(), secret.size()) == 0;
  // A match against the decoy must never log anyone in, so an empty stored hash always gives
  // false.
  return same && !stored.empty();
}

std::string PasswordHasher::random_secret() {
  auth::ensure_sodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return auth::to_base64url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace backend
