/*
 * Makes random tokens, turns them into the hex digest that is stored, and checks a presented token
 * by hashing it again and comparing the two digests. The public calls reach libsodium only after
 * ensure_sodium().
 */
#include "server/socket_game/accounts/Secrets.h"

#include <sodium.h>

#include "server/auth/Sodium.h"

#include <array>

namespace socket_game {

using auth::ensure_sodium;

namespace {

std::string to_hex(const unsigned char* bytes, std::size_t size) {
  // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 characters; the extra one
  // is dropped before returning.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

std::string Secrets::generate() {
  ensure_sodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return to_hex(bytes.data(), bytes.size());
}

std::string Secrets::hash(std::string_view secret) {
  ensure_sodium();
  std::array<unsigned char, 32> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  return to_hex(digest.data(), digest.size());
}

bool Secrets::matches(std::string_view secret, std::string_view stored) {
  const auto computed = hash(secret);
  // sodium_memcmp reads the same length from both buffers, so unequal sizes must be ruled out
  // first.
  return computed.size() == stored.size() && sodium_memcmp(computed.data(), stored.data(), stored.size()) == 0;
}

unsigned Secrets::random_below(unsigned bound) {
  ensure_sodium();
  return bound == 0 ? 0 : randombytes_uniform(bound);
}

}  // namespace socket_game
