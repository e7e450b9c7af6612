#pragma once
// A seat's rolls counted in blocks of three, across turns and bonus rolls alike: a block of
// three sixes has its third six replaced.

#include <cstdint>

namespace offlineplay::rules {

class DiceBlock {
 public:
  // Counts a roll of 1-6; true when it closes a block of three sixes. After every third roll
  // a new block begins.
  bool record(int value) {
    ++rolls_;
    if (value == 6) ++sixes_;
    if (rolls_ < 3) return false;
    const bool tripleSix = sixes_ == 3;
    rolls_ = 0;
    sixes_ = 0;
    return tripleSix;
  }

  int rolls() const { return rolls_; }
  int sixes() const { return sixes_; }

  bool operator==(const DiceBlock&) const = default;

 private:
  std::uint8_t rolls_ = 0;
  std::uint8_t sixes_ = 0;
};

}  // namespace offlineplay::rules
