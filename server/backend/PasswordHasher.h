#pragma once
// Passwords and guest secrets stored as argon2id hashes (libsodium's string form, which carries
// the algorithm, its cost and the salt), so a stolen table gives no password away.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace backend {

struct PasswordCost {
  unsigned long long passes = 2;  // libsodium's interactive level
  std::size_t memory_kib = 64 * 1024;

  std::optional<std::string> invalid_setting() const;
};

class PasswordHasher {
 public:
  explicit PasswordHasher(PasswordCost cost);

  // The stored form of `secret`; an error only when the memory it needs cannot be had.
  ludo::Result<std::string> hash(std::string_view secret) const;
  // True when `secret` hashes to `stored`. An empty `stored` (no password set) costs as much as a
  // real check, so a missing account cannot be told from a wrong password by the time it takes.
  bool matches(std::string_view secret, const std::string& stored) const;

  // A new random secret: 32 bytes as URL-safe Base64.
  static std::string random_secret();

 private:
  PasswordCost cost_;
  std::string decoy_;  // the hash checked in place of a missing one
};

}  // namespace backend
