#pragma once
// What the next table is played for. The lobby offers the steps of the one stake table and keeps
// the chosen step by its index; stake and prize always come from that table. A room the server
// describes with terms the table does not list (a server run with its own stakes) keeps them as
// the server told them.

#include <cstddef>
#include <optional>

#include "protocol/socket/StakeTable.h"

namespace offlineplay {

class RoomStake {
 public:
  // The table's free step: no stake, no prize.
  RoomStake() = default;

  // Step `index` of the stake table; nothing when the table has no such step.
  static std::optional<RoomStake> Step(std::size_t index);
  // The terms a server room was opened with: the table's step when it lists them, otherwise the
  // terms as told.
  static RoomStake Terms(int stake, int prize);

  // The chosen step of the stake table; nothing for terms the table does not list.
  std::optional<std::size_t> step() const;
  int stake() const;
  int prize() const;

 private:
  std::size_t step_ = 0;
  // Only for terms no step of the table has.
  std::optional<protocol::socket::StakeStep> terms_;
};

}  // namespace offlineplay
