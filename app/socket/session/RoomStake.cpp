/*
 * Holds a stake either as an index into the stake table or as explicit terms, which take
 * precedence when present.
 */
#include "app/socket/session/RoomStake.h"

#include <limits>

namespace offlineplay {

using protocol::socket::kStakeTable;

// The session counts coins in ints.
static_assert([] {
  // Checked at compile time so that the casts in stake() and prize() cannot cut a table value
  // short.
  for (const auto& step : kStakeTable)
    if (step.stake > std::numeric_limits<int>::max() || step.prize > std::numeric_limits<int>::max()) return false;
  return true;
}());

std::optional<RoomStake> RoomStake::Step(std::size_t index) {
  if (index >= kStakeTable.size()) return std::nullopt;
  RoomStake chosen;
  chosen.step_ = index;
  return chosen;
}

RoomStake RoomStake::Terms(int stake, int prize) {
  for (std::size_t i = 0; i < kStakeTable.size(); ++i) {
    // Both numbers must match; a listed stake with another prize stays as told.
    if (kStakeTable[i].stake == stake && kStakeTable[i].prize == prize) return *Step(i);
  }
  RoomStake told;
  told.terms_ = protocol::socket::StakeStep{stake, prize};
  return told;
}

std::optional<std::size_t> RoomStake::step() const {
  // step_ is still 0 here and would pass for the table's first step.
  if (terms_) return std::nullopt;
  return step_;
}

int RoomStake::stake() const { return static_cast<int>(terms_ ? terms_->stake : kStakeTable[step_].stake); }

int RoomStake::prize() const { return static_cast<int>(terms_ ? terms_->prize : kStakeTable[step_].prize); }

}  // namespace offlineplay
