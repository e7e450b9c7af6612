/*
 * Moves members' points into and out of a room, keeping a room_stakes row and the points ledger in
 * step. take() debits the balance and opens a row; later either settle_result() turns the row to
 * played and credits the prizes, or refund_recorded() turns it to refunded and gives the amount
 * back. Both settlements begin with an update that matches only open rows, so a stake already
 * settled is not settled the other way. The key functions name each ledger entry, so a repeat can
 * be recognised.
 */
#include "server/socket_game/accounts/StakeBook.h"

#include <fmt/format.h>

#include "common/Log.h"

namespace socket_game {

StakeBook::StakeBook(AccountStore& accounts) : accounts_(accounts), db_(accounts.database()) {}

// Room 7, user 42 and entry 1 give stake:7:42:1. The entry number sets apart the stakes of a
// member who left the room and came back, so each is taken and refunded on its own.
std::string StakeBook::stake_key(const StakeSeat& seat) {
  return fmt::format("stake:{}:{}:{}", seat.room, seat.user_id, seat.entry);
}

std::string StakeBook::refund_key(const StakeSeat& seat) {
  return fmt::format("refund:{}:{}:{}", seat.room, seat.user_id, seat.entry);
}

// Holds no entry number: a user has one prize key per room however often they sat down there, for
// example prize:7:42.
std::string StakeBook::prize_key(std::int32_t room, std::int64_t user_id) {
  return fmt::format("prize:{}:{}", room, user_id);
}

std::string StakeBook::game_key(std::int32_t room, std::int64_t user_id) {
  return fmt::format("game:{}:{}", room, user_id);
}

ludo::Result<void> StakeBook::take(const StakeSeat& seat, std::int64_t amount) {
  const std::string key = stake_key(seat);
  return db_.transaction([&]() -> ludo::Result<void> {
    // Any row counts here, whatever its state, so taking a stake again after a refund needs a new
    // entry number.
    const auto recorded = db_.query("SELECT state FROM room_stakes WHERE stake_key = ?1", {key});
    if (!recorded) return recorded.failure();
    if (!recorded->empty()) return {};
    // A ledger row under this key with no record here belongs to another room of that number:
    // repeating it would seat the member without taking anything.
    const auto used = db_.query("SELECT user_id FROM points_ledger WHERE idempotency_key = ?1", {key});
    if (!used) return used.failure();
    if (!used->empty()) return ludo::error(ludo::ErrorKind::conflict, "this room's number was used before");
    const auto taken =
        accounts_.change_points({seat.user_id, -amount, std::string(points_reason::kStake), key});
    if (!taken) return taken.failure();
    const auto written = db_.execute(
        "INSERT INTO room_stakes (stake_key, room, user_id, entry, amount, state, taken_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, 'open', ?6)",
        {key, seat.room, seat.user_id, seat.entry, amount, accounts_.now()});
    if (!written) return written.failure();
    return {};
  });
}

ludo::Result<bool> StakeBook::refund(const StakeSeat& seat) { return refund_recorded(stake_key(seat)); }

ludo::Result<bool> StakeBook::refund_recorded(const std::string& key) {
  return db_.transaction([&]() -> ludo::Result<bool> {
    // Leaving the open state first claims the stake: a second call matches no row and returns
    // false without touching the balance.
    const auto rows = db_.query(
        "UPDATE room_stakes SET state = 'refunded' WHERE stake_key = ?1 AND state = 'open' "
        "RETURNING room, user_id, entry, amount",
        {key});
    if (!rows) return rows.failure();
    if (rows->empty()) return false;
    const auto& row = rows->front();
    const auto room = row.int64("room");
    const auto user = row.int64("user_id");
    const auto entry = row.int64("entry");
    const auto amount = row.int64("amount");
    if (!room || !user || !entry || !amount) return ludo::error("room_stakes holds a malformed row");
    const StakeSeat seat{static_cast<std::int32_t>(*room), *user, static_cast<int>(*entry)};
    const auto prized = db_.query("SELECT user_id FROM points_ledger WHERE idempotency_key = ?1",
                                  {prize_key(seat.room, seat.user_id)});
    if (!prized) return prized.failure();
    const bool paid_a_prize = !prized->empty();
    // A paid result means the stake was played, whatever state it was left in.
    const std::string settled = paid_a_prize ? prize_key(seat.room, seat.user_id) : refund_key(seat);
    // settled_key records the ledger key that closed the stake: prize:7:42 when a prize was found,
    // refund:7:42:1 otherwise.
    const auto marked = db_.execute(
        "UPDATE room_stakes SET state = ?2, settled_key = ?3 WHERE stake_key = ?1",
        {key, paid_a_prize ? "played" : "refunded", settled});
    if (!marked) return marked.failure();
    if (paid_a_prize) return false;
    const auto given =
        accounts_.change_points({seat.user_id, *amount, std::string(points_reason::kRefund), settled});
    if (!given) return given.failure();
    return true;
  });
}

ludo::Result<std::vector<std::int64_t>> StakeBook::settle_result(std::int32_t room,
                                                                 const std::vector<PrizeShare>& shares,
                                                                 bool staked) {
  std::vector<std::int64_t> paid;
  // The prizes are gathered beside the transaction, which may run its body again.
  const auto settled = db_.transaction([&]() -> ludo::Result<void> {
    // Has to come before the loop, which pays a staked share only if it finds a played row for
    // that user.
    const auto played =
        db_.execute("UPDATE room_stakes SET state = 'played' WHERE room = ?1 AND state = 'open'", {room});
    if (!played) return played.failure();
    // Same order and length as the shares; an entry stays 0 when nothing was credited. Resetting
    // it here clears what an earlier run of the body left.
    paid.assign(shares.size(), 0);
    for (std::size_t i = 0; i < shares.size(); ++i) {
      const PrizeShare& share = shares[i];
      if (share.amount <= 0) continue;
      const std::string key = prize_key(room, share.user_id);
      if (staked) {
        const auto in_play = db_.execute(
            "UPDATE room_stakes SET settled_key = ?3 WHERE room = ?1 AND user_id = ?2 AND state = 'played'",
            {room, share.user_id, key});
        if (!in_play) return in_play.failure();
        if (*in_play == 0) continue;  // refunded: the member's stake left the game
      }
      const auto credited =
          accounts_.change_points({share.user_id, share.amount, std::string(points_reason::kPrize), key});
      if (!credited) return credited.failure();
      paid[i] = share.amount;
    }
    return {};
  });
  if (!settled) return settled.failure();
  return paid;
}

OpenStakesPass StakeBook::refund_open() {
  OpenStakesPass pass;
  const auto open = db_.query("SELECT stake_key FROM room_stakes WHERE state = 'open' ORDER BY stake_key");
  if (!open) {
    ludo::logf("stakes: the open stakes cannot be read: {}", open.error());
    ++pass.failed;
    return pass;
  }
  // Each stake is refunded in a transaction of its own, so one failure is logged and counted while
  // the rest go on. A stake that was settled meanwhile answers false and counts as neither
  // refunded nor failed.
  for (const auto& row : *open) {
    const auto key = row.text("stake_key");
    const auto refunded = key ? refund_recorded(*key) : ludo::Result<bool>(key.failure());
    if (!refunded) {
      ludo::logf("stakes: {} cannot be refunded: {}", key.value_or("a stake"), refunded.error());
      ++pass.failed;
    } else if (*refunded) {
      ++pass.refunded;
    }
  }
  return pass;
}

ludo::Result<bool> StakeBook::room_used(std::int32_t room) const {
  // Refunded and played rows count too, so a number stays used after its stakes are settled.
  const auto rows = db_.query("SELECT stake_key FROM room_stakes WHERE room = ?1 LIMIT 1", {room});
  if (!rows) return rows.failure();
  return !rows->empty();
}

}  // namespace socket_game
