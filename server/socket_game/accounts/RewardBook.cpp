/*
 * Pays the lobby's rewards: wheel spins, watched videos and referral codes. The client reports a
 * new points total, and claim accepts the increase only if it fits an open spin or a video still
 * due today. Each public method does its reads and writes in one database transaction, so the
 * checks and the payment belong together. Points change through AccountStore, each time with a key
 * that names the event being paid.
 */
#include "server/socket_game/accounts/RewardBook.h"

#include <fmt/format.h>

#include "server/socket_game/accounts/RankPeriod.h"

namespace socket_game {

namespace {

// `columns` goes into the SQL as it is, so it must be fixed text from this file; the id is bound
// as a parameter.
ludo::Result<store::Row> account_row(store::Database& db, const char* columns, std::int64_t user_id) {
  auto rows = db.query(fmt::format("SELECT {} FROM accounts WHERE id = ?1", columns), {user_id});
  if (!rows) return rows.failure();
  if (rows->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  return std::move(rows->front());
}

}  // namespace

RewardBook::RewardBook(AccountStore& accounts, const LobbyRules& rules)
    : accounts_(accounts), db_(accounts.database()), rules_(rules) {}

ludo::Result<SpinAnswer> RewardBook::request_spin(std::int64_t user_id) {
  return db_.transaction([&]() -> ludo::Result<SpinAnswer> {
    const auto row = account_row(db_, "spin_granted_at, spin_claimed", user_id);
    if (!row) return row.failure();
    const auto now = accounts_.now();
    const auto granted_at = row->int64("spin_granted_at");
    // With a period of 86400, a grant at 1000 and now at 4600, an unclaimed spin is offered again
    // without moving the grant time. A claimed one is refused with 82800 seconds to wait. An
    // unreadable claimed flag counts as claimed.
    if (granted_at && now < *granted_at + rules_.spin_period_seconds) {
      if (row->int64("spin_claimed").value_or(1) == 0) return SpinAnswer{true, 0};
      return SpinAnswer{false, *granted_at + rules_.spin_period_seconds - now};
    }
    // Reached with no grant on record or once the period has run out; a spin left unclaimed from
    // before is replaced, not added.
    const auto changed =
        db_.execute("UPDATE accounts SET spin_granted_at = ?2, spin_claimed = 0 WHERE id = ?1", {user_id, now});
    if (!changed) return changed.failure();
    return SpinAnswer{true, 0};
  });
}

// Runs inside claim's transaction. False means the increase is not a spin prize and nothing was
// written, so claim can go on to the next kind; an error ends the claim.
ludo::Result<bool> RewardBook::claim_spin(std::int64_t user_id, std::int64_t delta) {
  if (delta < 1 || delta > rules_.spin_max_prize) return false;
  const auto row = account_row(db_, "spin_granted_at, spin_claimed", user_id);
  if (!row) return row.failure();
  const auto granted_at = row->int64("spin_granted_at");
  // The time test is the exact opposite of the one in request_spin: from the second a new spin can
  // be granted, the old one can no longer be claimed.
  if (!granted_at || row->int64("spin_claimed").value_or(1) != 0 ||
      accounts_.now() >= *granted_at + rules_.spin_period_seconds) {
    return false;
  }
  const auto claimed = db_.execute("UPDATE accounts SET spin_claimed = 1 WHERE id = ?1", {user_id});
  if (!claimed) return claimed.failure();
  // The grant time in the key ties the payment to one grant, as in "spin:7:1000".
  const auto paid = accounts_.change_points(
      {user_id, delta, std::string(points_reason::kSpin), fmt::format("spin:{}:{}", user_id, *granted_at)});
  if (!paid) return paid.failure();
  return true;
}

ludo::Result<bool> RewardBook::claim_video(std::int64_t user_id, std::int64_t delta) {
  if (delta != rules_.video_reward) return false;
  const auto day = period_start(RankPeriod::day, accounts_.now());
  // The ledger itself is the counter: today's video rows since midnight UTC are counted, so there
  // is no separate figure to reset each day.
  const auto watched = db_.query(
      "SELECT COUNT(*) AS n FROM points_ledger WHERE user_id = ?1 AND reason = ?2 AND created_at >= ?3",
      {user_id, std::string(points_reason::kVideo), day});
  if (!watched) return watched.failure();
  const auto count = watched->front().int64("n");
  if (!count) return count.failure();
  if (*count >= rules_.videos_per_day) return false;
  // With two videos paid today the key ends in 3, so each payment of the day has its own.
  const auto paid = accounts_.change_points({user_id, delta, std::string(points_reason::kVideo),
                                             fmt::format("video:{}:{}:{}", user_id, day, *count + 1)});
  if (!paid) return paid.failure();
  return true;
}

ludo::Result<std::int64_t> RewardBook::claim(std::int64_t user_id, std::int64_t held, std::int64_t claimed) {
  return db_.transaction([&]() -> ludo::Result<std::int64_t> {
    // The order matters when an increase fits both kinds. With 500 held and 650 claimed, 150 is
    // tried as a spin prize first, and as a video reward only if that returns false.
    for (const auto& kind : {&RewardBook::claim_spin, &RewardBook::claim_video}) {
      const auto paid = (this->*kind)(user_id, claimed - held);
      if (!paid) return paid.failure();
      if (*paid) return accounts_.points_of(user_id);
    }
    return ludo::error(fmt::format("{} points claimed, the server holds {}", claimed, held));
  });
}

ludo::Result<std::int64_t> RewardBook::use_referral(std::int64_t user_id, const std::string& code) {
  return db_.transaction([&]() -> ludo::Result<std::int64_t> {
    const auto owner = db_.query("SELECT id, referred_by FROM accounts WHERE referral_code = ?1", {code});
    if (!owner) return owner.failure();
    if (owner->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown referral code");
    const auto referrer = owner->front().int64("id");
    if (!referrer) return referrer.failure();
    if (*referrer == user_id) return ludo::error("one's own referral code");
    // Stops two players from referring each other. An owner without a referrer reads as 0.
    if (owner->front().int64("referred_by").value_or(0) == user_id) {
      return ludo::error("the code's owner was referred by this player");
    }
    // The IS NULL condition makes the update itself the test for a first use: a second code
    // changes no row, and the steps that pay are not reached.
    const auto marked = db_.execute("UPDATE accounts SET referred_by = ?2 WHERE id = ?1 AND referred_by IS NULL",
                                    {user_id, *referrer});
    if (!marked) return marked.failure();
    if (*marked == 0) return ludo::error(ludo::ErrorKind::conflict, "a referral code was already used");
    // bounce_pending only records what the owner has still to be told; the points themselves are
    // credited just below.
    const auto counted = db_.execute(
        "UPDATE accounts SET referral_count = referral_count + 1, bounce_pending = bounce_pending + ?2 WHERE id = ?1",
        {*referrer, rules_.referral_reward});
    if (!counted) return counted.failure();
    const auto to_owner = accounts_.change_points({*referrer, rules_.referral_reward,
                                                   std::string(points_reason::kReferral),
                                                   fmt::format("referrer:{}", user_id)});
    if (!to_owner) return to_owner.failure();
    return accounts_.change_points({user_id, rules_.referral_reward, std::string(points_reason::kReferral),
                                    fmt::format("referred:{}", user_id)});
  });
}

// Hands over the pending figure once and pays nothing, since use_referral already did. After two
// referrals at a reward of 100 it returns 200 and 2, and the next call 0 and 2.
ludo::Result<Bounce> RewardBook::collect_bounce(std::int64_t user_id) {
  return db_.transaction([&]() -> ludo::Result<Bounce> {
    const auto row = account_row(db_, "bounce_pending, referral_count", user_id);
    if (!row) return row.failure();
    const auto bounce = row->int64("bounce_pending");
    const auto count = row->int64("referral_count");
    if (!bounce || !count) return ludo::error("accounts holds a malformed row");
    if (*bounce != 0) {
      const auto reset = db_.execute("UPDATE accounts SET bounce_pending = 0 WHERE id = ?1", {user_id});
      if (!reset) return reset.failure();
    }
    return Bounce{*bounce, *count};
  });
}

}  // namespace socket_game
