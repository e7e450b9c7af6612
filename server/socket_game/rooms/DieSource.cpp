/*
 * Draws each number from libsodium's randombytes_uniform, which has no modulo bias; the factory
 * calls ensure_sodium() before it hands out a source.
 */
#include "server/socket_game/rooms/DieSource.h"

#include <sodium.h>

#include "server/auth/Sodium.h"


namespace socket_game {
namespace {

class SecureDieSource final : public DieSource {
 public:
  std::uint32_t uniform(std::uint32_t bound) override { return randombytes_uniform(bound); }
};

}  // namespace

std::shared_ptr<DieSource> make_secure_die_source() {
  auth::ensure_sodium();
  return std::make_shared<SecureDieSource>();
}

}  // namespace socket_game
