/*
 * Moves a room's points through the StakeBook and writes the game results to the Ledger. A stake
 * is taken under the key of room, user and entry, so a later refund must pass the same entry. At
 * the end, settle turns the ranking into amounts per seat, has the book pay them, and only then
 * records each game. Failures of refunds, settling and records are logged and not returned; only
 * take_stake reports an error to its caller.
 */
#include "server/socket_game/rooms/RoomCashier.h"

#include "rules/socket/PrizeSplit.h"
#include "common/Log.h"

namespace socket_game {

RoomCashier::RoomCashier(Ledger& ledger, StakeBook& stakes, std::int32_t room, std::int64_t stake,
                         std::int64_t prize, bool online)
    : ledger_(ledger), stakes_(stakes), room_(room), stake_(stake), prize_(prize), online_(online) {}

bool RoomCashier::can_pay(std::int64_t user_id) const {
  // An account whose points cannot be read counts as unable to pay. Nothing is reserved here, so
  // take_stake can still fail later.
  const auto points = ledger_.points_of(user_id);
  return points && *points >= stake_;
}

ludo::Result<void> RoomCashier::take_stake(std::int64_t user_id, int entry) {
  if (stake_ == 0) return {};
  // A stake is keyed by the seat taking: a member refunded before the start pays again when it
  // takes a seat in that room again.
  const auto taken = stakes_.take({room_, user_id, entry}, stake_);
  if (!taken)
    return ludo::error("the stake of " + std::to_string(stake_) + " cannot be paid: " + taken.error());
  return {};
}

void RoomCashier::refund_stake(std::int64_t user_id, int entry) {
  if (stake_ == 0) return;
  const auto refunded = stakes_.refund({room_, user_id, entry});
  if (!refunded) ludo::logf("room {}: refund to user {} failed: {}", room_, user_id, refunded.error());
}

std::vector<std::int64_t> RoomCashier::settle(const std::vector<int>& ranking,
                                              const std::vector<SeatResult>& seats) {
  // Indexed by seat, while the shares are indexed by rank: with ranking {2, 0, 1}, the first share
  // goes to seat 2. A gone member's share stays 0 and passes to nobody else.
  std::vector<PrizeShare> earned(seats.size());
  for (std::size_t seat = 0; seat < seats.size(); ++seat) earned[seat].user_id = seats[seat].user_id;
  const auto shares =
      rules::socket::PrizeSplit::byRank(static_cast<int>(prize_), static_cast<int>(seats.size()));
  if (!shares) ludo::logf("room {}: no prize split: {}", room_, shares.error());
  for (std::size_t rank = 0; shares && rank < ranking.size() && rank < shares->size(); ++rank) {
    const auto seat = static_cast<std::size_t>(ranking[rank]);
    if (seat < seats.size() && !seats[seat].gone) earned[seat].amount = (*shares)[rank];
  }
  auto paid = stakes_.settle_result(room_, earned, stake_ > 0);
  // Zeros, one per seat, keep the indexing below valid, so the games are still recorded, with no
  // prize.
  if (!paid) {
    ludo::logf("room {}: the result cannot be settled: {}", room_, paid.error());
    paid = std::vector<std::int64_t>(seats.size(), 0);
  }
  for (std::size_t seat = 0; seat < seats.size(); ++seat) {
    const SeatResult& result = seats[seat];
    const auto recorded =
        ledger_.record_game({result.user_id, online_, (*paid)[seat] >= 1, result.captured_mine,
                             result.captured_opponent, StakeBook::game_key(room_, result.user_id)});
    if (!recorded)
      ludo::logf("room {}: game record of user {} failed: {}", room_, result.user_id, recorded.error());
  }
  return std::move(paid).value();
}

}  // namespace socket_game
