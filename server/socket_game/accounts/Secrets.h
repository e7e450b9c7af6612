#pragma once
// Account secrets: a random token handed to the client once at registration and presented at
// login. Only its hash is stored; a token is long and random, so a keyed fast hash is enough.

#include <string>
#include <string_view>

namespace socket_game {

class Secrets {
 public:
  // A new token: 32 random bytes as 64 lowercase hex digits.
  static std::string generate();
  // The stored form of a token (hex of a 32-byte BLAKE2b digest).
  static std::string hash(std::string_view secret);
  // True when `secret` hashes to `stored`, compared in constant time.
  static bool matches(std::string_view secret, std::string_view stored);
  // A random integer in [0, bound) from the system's cryptographic source.
  static unsigned random_below(unsigned bound);
};

}  // namespace socket_game
