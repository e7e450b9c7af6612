/*
 * Keeps the accounts in the backend_users table. Lookups share one query and one row reader, and
 * their result tells a failure from an account that does not exist. Creation runs as one
 * transaction: it tests what must be unique, resolves the inviter, draws the missing id and the
 * referral code, writes the row and its opening ledger entry, and reads the account back. The time
 * comes from the clock given to the constructor.
 */
#include "server/backend/UserStore.h"

#include <sodium.h>

#include <fmt/format.h>

#include "server/auth/Sodium.h"

namespace backend {

namespace {

// read_user fetches its columns by these names, so a column added there must be added here too.
// E-mail and mobile number may be NULL in the table and are turned back into empty texts; the
// aliases keep their names.
constexpr const char* kColumns =
    "user_id, kind, name, COALESCE(email, '') AS email, COALESCE(mobile_no, '') AS mobile_no, password_hash, "
    "guest_secret_hash, avatar, referal_code, address, city, state, pin_code, pan_status, bank_status, "
    "mail_verified, balance";
// The draws free_value makes before it gives up.
constexpr int kDraws = 8;
// Leaves out I, O, 0 and 1, which are easily confused; 32 characters remain.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

unsigned random_below(unsigned bound) {
  // libsodium has to be initialised before its random numbers are drawn.
  auth::ensure_sodium();
  return randombytes_uniform(bound);
}

// Ids the store chooses have nine digits, so they never meet the six-digit ids of guests.
std::string draw_user_id() { return std::to_string(100'000'000 + random_below(900'000'000)); }

// Eight characters out of 32 give 32^8, about 1.1 trillion codes, so a clash is rare; free_value
// still tests for one.
std::string draw_referal_code() {
  std::string code;
  for (int i = 0; i < 8; ++i) code.push_back(kCodeAlphabet[random_below(kCodeAlphabet.size())]);
  return code;
}

// The reverse of kind_name. A new kind must join this list, or its accounts can be stored but not
// read.
ludo::Result<Kind> kind_of(const std::string& name) {
  for (const Kind kind : {Kind::email, Kind::phone, Kind::google, Kind::guest, Kind::facebook}) {
    if (kind_name(kind) == name) return kind;
  }
  return ludo::error(ludo::ErrorKind::bad_input, "an account of unknown kind " + name);
}

ludo::Result<UserRecord> read_user(const store::Row& row) {
  UserRecord user;
  // Pairs each text column with the member it fills; the first column that cannot be read ends the
  // whole read, so no half-filled record gets out.
  for (auto [column, target] :
       {std::pair{"user_id", &user.user_id}, std::pair{"name", &user.name}, std::pair{"email", &user.email},
        std::pair{"mobile_no", &user.mobile_no}, std::pair{"password_hash", &user.password_hash},
        std::pair{"guest_secret_hash", &user.guest_secret_hash}, std::pair{"avatar", &user.avatar},
        std::pair{"referal_code", &user.referal_code}, std::pair{"address", &user.address},
        std::pair{"city", &user.city}, std::pair{"state", &user.state}, std::pair{"pin_code", &user.pin_code},
        std::pair{"pan_status", &user.pan_status}, std::pair{"bank_status", &user.bank_status}}) {
    auto text = row.text(column);
    if (!text) return text.failure();
    *target = std::move(text).value();
  }
  const auto kind_text = row.text("kind");
  if (!kind_text) return kind_text.failure();
  const auto kind = kind_of(*kind_text);
  const auto verified = row.int64("mail_verified");
  const auto balance = row.int64("balance");
  // All three are tested together, and the first failure in this order is the one reported.
  if (!kind || !verified || !balance) return !kind ? kind.failure() : !verified ? verified.failure() : balance.failure();
  user.kind = *kind;
  user.mail_verified = *verified != 0;
  user.balance = *balance;
  return user;
}

// NULL for an empty text, so that UNIQUE holds only among accounts that have one.
store::Value or_null(const std::string& text) { return text.empty() ? store::Value() : store::Value(text); }

}  // namespace

// The column name becomes part of the SQL text, so it must be a literal from this code and never
// input; the value is bound as ?1.
UserStore::Found UserStore::find(const char* column, const std::string& value) const {
  const auto rows = db_.query(fmt::format("SELECT {} FROM backend_users WHERE {} = ?1", kColumns, column), {value});
  if (!rows) return rows.failure();
  // No row is a success holding an empty optional, which callers must test separately from the
  // failure.
  if (rows->empty()) return std::optional<UserRecord>();
  auto user = read_user(rows->front());
  if (!user) return user.failure();
  return std::optional<UserRecord>(std::move(user).value());
}

UserStore::Found UserStore::by_id(const std::string& user_id) const { return find("user_id", user_id); }
UserStore::Found UserStore::by_email(const std::string& email) const { return find("email", email); }
UserStore::Found UserStore::by_mobile(const std::string& mobile_no) const { return find("mobile_no", mobile_no); }

ludo::Result<bool> UserStore::taken(const char* column, const std::string& value) const {
  const auto rows = db_.query(fmt::format("SELECT 1 AS taken FROM backend_users WHERE {} = ?1", column), {value});
  if (!rows) return rows.failure();
  return !rows->empty();
}

// Draws until a value is not in use in `column`. The answer holds only as long as nobody else
// takes the value, which is why insert calls this inside create's transaction.
ludo::Result<std::string> UserStore::free_value(const char* column, const std::function<std::string()>& draw) const {
  for (int i = 0; i < kDraws; ++i) {
    std::string value = draw();
    const auto used = taken(column, value);
    if (!used) return used.failure();
    if (!*used) return value;
  }
  return ludo::error(ludo::ErrorKind::unavailable, "no free value could be drawn; try again");
}

ludo::Result<UserRecord> UserStore::create(const NewUser& user) {
  return db_.transaction([&] { return insert(user); });
}

// Expects to run inside the transaction that create opens: the tests, the row and the ledger entry
// belong together.
ludo::Result<UserRecord> UserStore::insert(const NewUser& user) {
  // The order decides what is reported: if both the e-mail and the mobile number are taken, the
  // answer names the e-mail.
  for (const auto& [column, value, what] :
       {std::tuple{"email", &user.email, "this e-mail address is already registered"},
        std::tuple{"mobile_no", &user.mobile_no, "this mobile number is already registered"},
        std::tuple{"user_id", &user.user_id, "this user id is taken"}}) {
    // Empty means "none" for e-mail and mobile number and "draw one" for the id, so there is
    // nothing to compare.
    if (value->empty()) continue;
    const auto used = taken(column, *value);
    if (!used) return used.failure();
    if (*used) return ludo::error(ludo::ErrorKind::conflict, what);
  }
  // Stays NULL when no inviter code was given.
  store::Value inviter;
  if (!user.inviter_code.empty()) {
    const auto rows = db_.query("SELECT user_id FROM backend_users WHERE referal_code = ?1", {user.inviter_code});
    if (!rows) return rows.failure();
    if (rows->empty()) return ludo::error(ludo::ErrorKind::bad_input, "the referral code is unknown");
    inviter = rows->front().value("user_id").value_or({});
  }
  auto id = user.user_id.empty() ? free_value("user_id", draw_user_id) : ludo::Result<std::string>(user.user_id);
  if (!id) return id.failure();
  const auto code = free_value("referal_code", draw_referal_code);
  if (!code) return code.failure();
  // Read once, so that the account and its ledger entry carry the same time.
  const auto now = clock_();
  const auto added = db_.execute(
      "INSERT INTO backend_users (user_id, kind, name, email, mobile_no, password_hash, guest_secret_hash, avatar, "
      "referal_code, referred_by, balance, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
      {*id, kind_name(user.kind), user.name, or_null(user.email), or_null(user.mobile_no), user.password_hash,
       user.guest_secret_hash, user.avatar, *code, inviter, user.opening_balance, now});
  if (!added) return added.failure();
  // An account that opens with nothing gets no ledger entry. Otherwise ?3 serves as both the
  // change and the balance after it, since the balance before was zero: 500 is entered as +500,
  // leaving 500.
  if (user.opening_balance > 0) {
    const auto entry = db_.execute(
        "INSERT INTO backend_ledger (idempotency_key, user_id, delta, reason, balance_after, created_at) "
        "VALUES (?1, ?2, ?3, 'opening', ?3, ?4)",
        {"opening:" + *id, *id, user.opening_balance, now});
    if (!entry) return entry.failure();
  }
  // Read back instead of copied from `user`, because columns the INSERT does not name, such as the
  // address, get their values from the table.
  const auto made = by_id(*id);
  if (!made) return made.failure();
  if (!*made) return ludo::error(ludo::ErrorKind::unavailable, "the new account cannot be read back");
  return std::move(**made);
}

// Does not test that the account exists; facebook_login looks it up before calling.
ludo::Result<void> UserStore::update_profile(const std::string& user_id, const std::string& name,
                                             const std::string& avatar) {
  const auto changed =
      db_.execute("UPDATE backend_users SET name = ?2, avatar = ?3 WHERE user_id = ?1", {user_id, name, avatar});
  if (!changed) return changed.failure();
  return {};
}

}  // namespace backend
