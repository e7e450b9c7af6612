#include "server/socket_game/accounts/AccountSchema.h"

#include "server/store/Migrations.h"

namespace socket_game {

namespace {

// Points and every counter are BIGINT; a balance can never go below zero, even by a faulty query.
constexpr const char* kAccounts = R"(
CREATE TABLE accounts (
  id BIGINT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  sign_route TEXT NOT NULL,
  secret_hash TEXT NOT NULL,
  referral_code TEXT NOT NULL UNIQUE,
  photo_url TEXT NOT NULL DEFAULT '',
  points BIGINT NOT NULL DEFAULT 0 CHECK (points >= 0),
  level BIGINT NOT NULL DEFAULT 0,
  online_played BIGINT NOT NULL DEFAULT 0,
  online_won BIGINT NOT NULL DEFAULT 0,
  friend_played BIGINT NOT NULL DEFAULT 0,
  friend_won BIGINT NOT NULL DEFAULT 0,
  captured_mine BIGINT NOT NULL DEFAULT 0,
  captured_opponents BIGINT NOT NULL DEFAULT 0,
  streak_current BIGINT NOT NULL DEFAULT 0,
  streak_best BIGINT NOT NULL DEFAULT 0,
  referred_by BIGINT REFERENCES accounts (id),
  referral_count BIGINT NOT NULL DEFAULT 0,
  bounce_pending BIGINT NOT NULL DEFAULT 0,
  spin_granted_at BIGINT,
  spin_claimed BIGINT NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);
CREATE TABLE points_ledger (
  id BIGINT PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES accounts (id),
  delta BIGINT NOT NULL,
  reason TEXT NOT NULL,
  idempotency_key TEXT NOT NULL UNIQUE,
  balance_after BIGINT NOT NULL CHECK (balance_after >= 0),
  created_at BIGINT NOT NULL
);
CREATE INDEX ledger_by_reason_time ON points_ledger (reason, created_at);
CREATE INDEX ledger_by_user ON points_ledger (user_id);
CREATE TABLE game_records (
  idempotency_key TEXT PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES accounts (id),
  online BIGINT NOT NULL,
  won BIGINT NOT NULL,
  created_at BIGINT NOT NULL
)
)";

// The tournaments offered in the lobby; operators edit the table, the server pushes it.
constexpr const char* kTournaments = R"(
CREATE TABLE tournaments (
  id BIGINT PRIMARY KEY,
  name TEXT NOT NULL,
  time_limit_minutes BIGINT NOT NULL CHECK (time_limit_minutes > 0),
  price BIGINT NOT NULL CHECK (price >= 0),
  seats BIGINT NOT NULL CHECK (seats BETWEEN 2 AND 6),
  winning_amount BIGINT NOT NULL CHECK (winning_amount >= 0),
  active BIGINT NOT NULL DEFAULT 1
);
INSERT INTO tournaments (id, name, time_limit_minutes, price, seats, winning_amount)
  VALUES (1, 'Quick Duel', 10, 500, 2, 900);
INSERT INTO tournaments (id, name, time_limit_minutes, price, seats, winning_amount)
  VALUES (2, 'Four Corners', 20, 1000, 4, 3600);
INSERT INTO tournaments (id, name, time_limit_minutes, price, seats, winning_amount)
  VALUES (3, 'Grand Table', 30, 2500, 6, 13500);
CREATE TABLE withdrawals (
  id BIGINT PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES accounts (id),
  status TEXT NOT NULL CHECK (status IN ('pending', 'paid', 'failed')),
  notified BIGINT NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
)
)";

// The sign-in identity (a token's subject) each Google, Facebook or phone account was made with.
constexpr const char* kIdentities = R"(
CREATE TABLE account_identities (
  subject TEXT PRIMARY KEY,
  user_id BIGINT NOT NULL UNIQUE REFERENCES accounts (id)
)
)";

// Every stake a room takes, from the moment it is taken (in the same transaction) until its room's
// result plays it or it is refunded: what a run that died leaves open is found here at the next
// start. `settled_key` names the ledger row that settled it: its refund, or the prize its result
// paid ('' for a stake played and lost).
constexpr const char* kRoomStakes = R"(
CREATE TABLE room_stakes (
  stake_key TEXT PRIMARY KEY,
  room BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES accounts (id),
  entry BIGINT NOT NULL,
  amount BIGINT NOT NULL CHECK (amount > 0),
  state TEXT NOT NULL CHECK (state IN ('open', 'played', 'refunded')),
  settled_key TEXT NOT NULL DEFAULT '',
  taken_at BIGINT NOT NULL
);
CREATE INDEX room_stakes_by_state ON room_stakes (state);
CREATE INDEX room_stakes_by_settlement ON room_stakes (settled_key);
CREATE INDEX room_stakes_by_room ON room_stakes (room, user_id)
)";

// The built-in avatar a player chose, by its key, shown to others when there is no photo.
constexpr const char* kAvatars = R"(
ALTER TABLE accounts ADD COLUMN avatar TEXT NOT NULL DEFAULT ''
)";

}  // namespace

ludo::Result<int> migrate_accounts(store::Database& db) {
  // Versions are shared by every module of one database: the accounts own 1000 to 1999.
  static const store::Migrations steps({
      {1001, "accounts and points ledger", kAccounts},
      {1002, "tournaments and withdrawal notices", kTournaments},
      {1003, "sign-in identities", kIdentities},
      {1004, "room stakes", kRoomStakes},
      {1005, "chosen avatars", kAvatars},
  });
  return steps.apply(db);
}

}  // namespace socket_game
