#pragma once
// A DieSource drawing from a seeded generator, for whole games that replay the same way.

#include "common/Random.h"
#include "server/socket_game/rooms/DieSource.h"

namespace rooms_test {

class SeededDice final : public socket_game::DieSource {
 public:
  explicit SeededDice(std::uint64_t seed) : random_(seed) {}
  std::uint32_t uniform(std::uint32_t bound) override { return random_.below(bound); }

 private:
  ludo::Random random_;
};

}  // namespace rooms_test
