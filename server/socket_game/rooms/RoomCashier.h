#pragma once
// A room's money: the stake taken from each member when the room is complete, the prizes paid
// from the server's own room record and the referee's ranking, and one game record per member.
// Stakes and prizes go through the StakeBook, which settles each stake once; amounts a client
// sends play no part here.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "server/socket_game/accounts/Ledger.h"
#include "server/socket_game/accounts/StakeBook.h"

namespace socket_game {

// What the cashier needs to know of one seat at the end of a game.
struct SeatResult {
  std::int64_t user_id = 0;
  bool gone = false;  // left or was dropped: forfeits any prize
  int captured_mine = 0;
  int captured_opponent = 0;
};

class RoomCashier {
 public:
  RoomCashier(Ledger& ledger, StakeBook& stakes, std::int32_t room, std::int64_t stake, std::int64_t prize,
              bool online);

  // Whether the account can pay the stake now.
  bool can_pay(std::int64_t user_id) const;
  // Takes the stake of the member's `entry`-th seat taking in this room (its key); an error, and
  // nothing taken, when the balance does not cover it.
  ludo::Result<void> take_stake(std::int64_t user_id, int entry);
  // Gives back a stake taken for a game that then did not start.
  void refund_stake(std::int64_t user_id, int entry);

  // Pays each rank its share of the prize (seats in `ranking`, winner first, indexing
  // `seats`) unless its member is gone, settles every stake of the room as played, and records
  // the game for every seat. Returns the prize paid per seat.
  std::vector<std::int64_t> settle(const std::vector<int>& ranking, const std::vector<SeatResult>& seats);

 private:
  Ledger& ledger_;
  StakeBook& stakes_;
  std::int32_t room_;
  std::int64_t stake_;
  std::int64_t prize_;
  bool online_;
};

}  // namespace socket_game
