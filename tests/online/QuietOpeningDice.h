#pragma once
// Server dice for a test that needs a quiet opening: the first draws are all 2 (a die of 3, and
// the first seat 0 of two), so no pawn leaves a yard in the opening turns; then a seeded
// generator, so the game still plays out and ends.

#include <mutex>

#include "common/Random.h"
#include "server/socket_game/rooms/DieSource.h"

namespace online_test {

class QuietOpeningDice final : public socket_game::DieSource {
 public:
  explicit QuietOpeningDice(int quietDraws, std::uint64_t seed = 1) : quietLeft_(quietDraws), random_(seed) {}

  std::uint32_t uniform(std::uint32_t bound) override {
    std::lock_guard lock(mutex_);
    if (quietLeft_ > 0) {
      --quietLeft_;
      return 2 % bound;
    }
    return random_.below(bound);
  }

 private:
  std::mutex mutex_;
  int quietLeft_;
  ludo::Random random_;
};

}  // namespace online_test
