#pragma once
// Where the server's chance comes from: every die of an online game and the seat of its first
// turn. Production draws from the operating system's cryptographic generator, so no client can
// predict a die from earlier ones; tests pass a scripted source.

#include <cstdint>
#include <memory>

namespace socket_game {

class DieSource {
 public:
  virtual ~DieSource() = default;
  // A uniform integer in [0, bound); bound is at least 1. Safe from every thread.
  virtual std::uint32_t uniform(std::uint32_t bound) = 0;

  int die() { return static_cast<int>(uniform(6)) + 1; }
};

// The cryptographic source (libsodium's randombytes_uniform). Aborts at creation when the library
// cannot be initialised: a server without a sound die must not start.
std::shared_ptr<DieSource> make_secure_die_source();

}  // namespace socket_game
