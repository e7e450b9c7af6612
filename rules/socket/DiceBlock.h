#pragma once
// A seat's rolls counted in blocks of three, across turns and bonus rolls alike: a block of
// three sixes has its third six replaced.

#include <cstdint>

namespace rules::socket {

class DiceBlock {
 public:
  // Counts a roll of 1-6; true when it closes a block of three sixes. After every third roll
  // a new block begins.
  bool record(int value) {
    // Written without branches: rolls of several seats interleave and defeat prediction.
    const unsigned sixes = sixes_ + (value == 6 ? 1u : 0u);
    const unsigned rolls = rolls_ + 1u;
    const unsigned open = rolls != 3 ? 1u : 0u;
    rolls_ = static_cast<std::uint8_t>(rolls * open);
    sixes_ = static_cast<std::uint8_t>(sixes * open);
    return sixes == 3;
  }

  int rolls() const { return rolls_; }
  int sixes() const { return sixes_; }

  bool operator==(const DiceBlock&) const = default;

 private:
  std::uint8_t rolls_ = 0;
  std::uint8_t sixes_ = 0;
};

}  // namespace rules::socket
