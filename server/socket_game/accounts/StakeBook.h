#pragma once
// The one owner of a stake from the moment a room takes it until it is settled: played by the
// room's result (which pays the prizes) or refunded, never both. Each stake is recorded open in
// the transaction that takes it, so stakes a run left open when it died are found at the next
// start; every settlement moves a stake out of "open" in the transaction that pays for it, so a
// repeat or a race between two writers pays once.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Result.h"
#include "server/socket_game/accounts/AccountStore.h"

namespace socket_game {

// One member's seat taking in one room.
struct StakeSeat {
  std::int32_t room = 0;
  std::int64_t user_id = 0;
  int entry = 0;  // which seat taking of this user in this room
};

// A prize share the room's result gives a member.
struct PrizeShare {
  std::int64_t user_id = 0;
  std::int64_t amount = 0;
};

// What a pass over the stakes left open did.
struct OpenStakesPass {
  int refunded = 0;
  int failed = 0;
};

class StakeBook {
 public:
  explicit StakeBook(AccountStore& accounts);

  // The ledger keys of a room's money, one per stake, refund, prize and game record.
  static std::string stake_key(const StakeSeat& seat);
  static std::string refund_key(const StakeSeat& seat);
  static std::string prize_key(std::int32_t room, std::int64_t user_id);
  static std::string game_key(std::int32_t room, std::int64_t user_id);

  // Takes `amount` and records the stake open, in one transaction; a repeat takes nothing more.
  // An error, and nothing taken, when the balance does not cover it or the key was used before
  // without a record here (a room number of an older run).
  ludo::Result<void> take(const StakeSeat& seat, std::int64_t amount);
  // Gives back an open stake; false when there is none to give back: never taken, settled
  // already, or its room paid this member a prize.
  ludo::Result<bool> refund(const StakeSeat& seat);
  // The room's game has a result: its open stakes are played and each share is paid, unless
  // that member's stake has been refunded. One transaction; the prize paid per share.
  ludo::Result<std::vector<std::int64_t>> settle_result(std::int32_t room, const std::vector<PrizeShare>& shares,
                                                        bool staked);
  // Refunds every stake still open: at start-up those the last run left, at a clean stop those of
  // games the stop cut short.
  OpenStakesPass refund_open();

  // Whether any stake was ever recorded for this room number.
  ludo::Result<bool> room_used(std::int32_t room) const;

 private:
  // Refunds the recorded stake under `stake_key` if it is still open.
  ludo::Result<bool> refund_recorded(const std::string& stake_key);

  AccountStore& accounts_;
  store::Database& db_;
};

}  // namespace socket_game
