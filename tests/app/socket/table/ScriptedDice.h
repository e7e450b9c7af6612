#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "app/socket/table/TableDice.h"

namespace table_testing {

// Dice a test scripts: the first seat, then every face in order, given outright as a server
// gives them (not counted in blocks of three); once the faces run out, ones.
class ScriptedDice final : public offlineplay::TableDice {
 public:
  ScriptedDice(int firstSeat, std::vector<int> faces) : first_(firstSeat), faces_(std::move(faces)) {}
  int firstSeat(int) override { return first_; }
  rules::socket::DieDraw draw(rules::socket::DiceBlock&) override {
    return {next_ < faces_.size() ? faces_[next_++] : 1, false, false};
  }

 private:
  int first_;
  std::vector<int> faces_;
  std::size_t next_ = 0;
};

}  // namespace table_testing
