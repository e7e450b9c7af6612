#include "server/socket_game/rooms/RoomCashier.h"

#include <fmt/format.h>

#include "rules/socket/PrizeSplit.h"
#include "common/Log.h"

namespace socket_game {

RoomCashier::RoomCashier(Ledger& ledger, std::int32_t room, std::int64_t stake, std::int64_t prize,
                         bool online)
    : ledger_(ledger), room_(room), stake_(stake), prize_(prize), online_(online) {}

std::string RoomCashier::key(const char* what, std::int64_t user_id) const {
  return fmt::format("{}:{}:{}", what, room_, user_id);
}

std::string RoomCashier::seat_key(const char* what, std::int64_t user_id, int entry) const {
  return fmt::format("{}:{}", key(what, user_id), entry);
}

bool RoomCashier::can_pay(std::int64_t user_id) const {
  const auto points = ledger_.points_of(user_id);
  return points && *points >= stake_;
}

ludo::Result<void> RoomCashier::take_stake(std::int64_t user_id, int entry) {
  if (stake_ == 0) return {};
  const auto taken = ledger_.change_points(
      {user_id, -stake_, std::string(points_reason::kStake), seat_key("stake", user_id, entry)});
  if (!taken)
    return ludo::error("the stake of " + std::to_string(stake_) + " cannot be paid: " + taken.error());
  return {};
}

void RoomCashier::refund_stake(std::int64_t user_id, int entry) {
  if (stake_ == 0) return;
  const auto refunded =
      ledger_.change_points({user_id, stake_, "refund", seat_key("refund", user_id, entry)});
  if (!refunded) ludo::logf("room {}: refund to user {} failed: {}", room_, user_id, refunded.error());
}

std::vector<std::int64_t> RoomCashier::settle(const std::vector<int>& ranking,
                                              const std::vector<SeatResult>& seats) {
  std::vector<std::int64_t> paid(seats.size(), 0);
  const auto shares =
      rules::socket::PrizeSplit::byRank(static_cast<int>(prize_), static_cast<int>(seats.size()));
  if (!shares) ludo::logf("room {}: no prize split: {}", room_, shares.error());
  for (std::size_t rank = 0; shares && rank < ranking.size() && rank < shares->size(); ++rank) {
    const auto seat = static_cast<std::size_t>(ranking[rank]);
    const std::int64_t share = (*shares)[rank];
    if (share <= 0 || seat >= seats.size() || seats[seat].gone) continue;
    const auto credited = ledger_.change_points(
        {seats[seat].user_id, share, std::string(points_reason::kPrize), key("prize", seats[seat].user_id)});
    if (credited)
      paid[seat] = share;
    else
      ludo::logf("room {}: prize {} to user {} failed: {}", room_, share, seats[seat].user_id,
                 credited.error());
  }
  for (std::size_t seat = 0; seat < seats.size(); ++seat) {
    const SeatResult& result = seats[seat];
    const auto recorded = ledger_.record_game({result.user_id, online_, paid[seat] >= 1, result.captured_mine,
                                               result.captured_opponent, key("game", result.user_id)});
    if (!recorded)
      ludo::logf("room {}: game record of user {} failed: {}", room_, result.user_id, recorded.error());
  }
  return paid;
}

}  // namespace socket_game
