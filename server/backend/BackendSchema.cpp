#include "server/backend/BackendSchema.h"

#include "server/store/Migrations.h"

namespace backend {

namespace {

// An account of any sign-in kind. E-mail addresses (lowercased) and mobile numbers are unique
// where set; NULL where the account has none. Balances are minor units and never negative.
constexpr const char* kUsers = R"(
CREATE TABLE backend_users (
  user_id TEXT PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('email', 'phone', 'google', 'guest', 'facebook')),
  name TEXT NOT NULL,
  email TEXT UNIQUE,
  mobile_no TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '',
  guest_secret_hash TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  referal_code TEXT NOT NULL UNIQUE,
  referred_by TEXT REFERENCES backend_users (user_id),
  address TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  state TEXT NOT NULL DEFAULT '',
  pin_code TEXT NOT NULL DEFAULT '',
  pan_status TEXT NOT NULL DEFAULT '0',
  bank_status TEXT NOT NULL DEFAULT '0',
  mail_verified BIGINT NOT NULL DEFAULT 0,
  balance BIGINT NOT NULL DEFAULT 0 CHECK (balance >= 0),
  created_at BIGINT NOT NULL
)
)";

// Every change of a balance, with the balance it left; the key makes each change happen once.
constexpr const char* kLedger = R"(
CREATE TABLE backend_ledger (
  idempotency_key TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES backend_users (user_id),
  delta BIGINT NOT NULL,
  reason TEXT NOT NULL,
  balance_after BIGINT NOT NULL CHECK (balance_after >= 0),
  created_at BIGINT NOT NULL
);
CREATE INDEX backend_ledger_by_user ON backend_ledger (user_id)
)";

}  // namespace

ludo::Result<int> migrate_backend(store::Database& db) {
  static const store::Migrations steps({
      {2001, "backend users", kUsers},
      {2002, "backend ledger", kLedger},
  });
  return steps.apply(db);
}

}  // namespace backend
