/*
 * Supplies random numbers for dice from libsodium, which is initialised before a source is handed
 * out.
 */
#include "server/game/rooms/DieSource.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

namespace game_server {
namespace {

class SecureDieSource final : public DieSource {
 public:
  // Unbiased result from 0 to bound - 1, so a bound of 6 gives 0 to 5.
  std::uint32_t uniform(std::uint32_t bound) override { return randombytes_uniform(bound); }
};

}  // namespace

std::shared_ptr<DieSource> make_secure_die_source() {
  // Repeated calls are harmless: libsodium returns 1 when already initialised, and only a negative
  // value is a failure.
  if (sodium_init() < 0) {
    std::fprintf(stderr, "libsodium cannot be initialised\n");
    std::abort();
  }
  return std::make_shared<SecureDieSource>();
}

}  // namespace game_server
