/*
 * Reads and writes the account rows, the points ledger and the game records through SQL. Every
 * balance change made here updates the account and adds a ledger row in one transaction, and the
 * row's unique idempotency key turns a repeated request into a look-up of the earlier result. Game
 * counters use the same idea with a key per record. Creation retries when concurrent writers
 * clash, and look-ups keep "no such row" apart from a failed query.
 */
#include "server/socket_game/accounts/AccountStore.h"

#include <fmt/format.h>

#include <utility>

#include "server/socket_game/accounts/Secrets.h"

namespace socket_game {

namespace {

// Every column that profile_from reads must be listed here, or each profile look-up fails. The
// secret's hash is left out, so a Profile never carries it; credential_of reads it on its own.
constexpr const char* kProfileColumns =
    "id, name, sign_route, referral_code, photo_url, avatar, points, level, referral_count, online_played, online_won, "
    "friend_played, friend_won, captured_mine, captured_opponents, streak_current, streak_best";

// Letters and digits that cannot be mistaken for one another when typed from a friend's message.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Eight characters from an alphabet of 32 give 32^8, about 1.1 million million codes, so clashes
// are rare. The UNIQUE constraint catches the rest and create draws again.
constexpr int kCodeLength = 8;
// Counts the first try, so a fifth clash in a row is returned to the caller.
constexpr int kCreateAttempts = 5;

// Drawing below the alphabet's size keeps each index within it. Uniqueness is not checked here but
// left to the insert.
std::string new_referral_code() {
  std::string code;
  for (int i = 0; i < kCodeLength; ++i) code.push_back(kCodeAlphabet[Secrets::random_below(kCodeAlphabet.size())]);
  return code;
}

// Ledger rows are never looked up by id, so a random one avoids a shared counter.
std::int64_t new_ledger_id() {
  // Joins 30 and 31 random bits into a 61-bit number, which stays non-negative in a signed 64-bit
  // column. With high 1 and low 5 the id is 2147483648 + 5 = 2147483653.
  const auto high = static_cast<std::int64_t>(Secrets::random_below(1u << 30));
  const auto low = static_cast<std::int64_t>(Secrets::random_below(1u << 31));
  return (high << 31) | low;
}

ludo::Result<Profile> profile_from(const store::Row& row) {
  Profile p;
  // Targets and column names are paired by position, so a new field has to go into both arrays at
  // the same place. A mismatch in order would compile and silently fill the wrong field.
  std::int64_t* const numbers[] = {&p.id, &p.points, &p.level, &p.referral_count, &p.stats.online_played,
                                   &p.stats.online_won, &p.stats.friend_played, &p.stats.friend_won,
                                   &p.stats.captured_mine, &p.stats.captured_opponents, &p.stats.streak_current,
                                   &p.stats.streak_best};
  constexpr const char* number_columns[] = {"id", "points", "level", "referral_count", "online_played",
                                            "online_won", "friend_played", "friend_won", "captured_mine",
                                            "captured_opponents", "streak_current", "streak_best"};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    // One missing or unreadable column fails the whole row instead of leaving a default value in
    // the profile.
    const auto value = row.int64(number_columns[i]);
    if (!value) return value.failure();
    *numbers[i] = *value;
  }
  std::string* const texts[] = {&p.name, &p.sign_route, &p.referral_code, &p.photo_url, &p.avatar};
  constexpr const char* text_columns[] = {"name", "sign_route", "referral_code", "photo_url", "avatar"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    auto value = row.text(text_columns[i]);
    if (!value) return value.failure();
    *texts[i] = std::move(value).value();
  }
  return p;
}

}  // namespace

// Zero or negative signup points mean that new accounts start without a grant and without a ledger
// row.
AccountStore::AccountStore(store::Database& db, UnixClock clock, std::int64_t signup_points)
    : db_(db), clock_(std::move(clock)), signup_points_(signup_points) {}

// Each attempt is one transaction that checks the name, picks an id, inserts the row and grants
// the signup points. A failure at any step leaves none of them behind.
ludo::Result<Profile> AccountStore::create(const NewAccount& account) {
  for (int attempt = 1;; ++attempt) {
    // The new id, or nothing when the name is taken.
    auto created = db_.transaction([&]() -> ludo::Result<std::optional<std::int64_t>> {
      const auto taken = db_.query("SELECT id FROM accounts WHERE name = ?1", {account.name});
      if (!taken) return taken.failure();
      // A taken name is reported as an empty success, not as a conflict, because the loop below
      // retries conflicts and no retry could free the name. It becomes a conflict for the caller
      // only after the loop's check.
      if (!taken->empty()) return std::optional<std::int64_t>{};
      // An empty table gives 100000 + 1 = 100001, and after 100041 comes 100042. Two concurrent
      // writers can compute the same id; the primary key then rejects one of them and that one
      // retries.
      const auto next = db_.query("SELECT COALESCE(MAX(id), 100000) + 1 AS next_id FROM accounts");
      if (!next) return next.failure();
      const auto id = next->front().int64("next_id");
      if (!id) return id.failure();
      // Columns not named here take their defaults, so the balance starts at 0 and the grant below
      // raises it.
      const auto inserted = db_.execute(
          "INSERT INTO accounts (id, name, sign_route, secret_hash, referral_code, created_at) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
          {*id, account.name, account.sign_route, account.secret_hash, new_referral_code(), clock_()});
      if (!inserted) return inserted.failure();
      if (signup_points_ > 0) {
        // Comes after the insert because the ledger row refers to the account. It calls
        // apply_change directly since a transaction is already open; for account 100001 the key is
        // "signup:100001".
        const auto granted = apply_change({*id, signup_points_, std::string(points_reason::kSignup), fmt::format("signup:{}", *id)});
        if (!granted) return granted.failure();
      }
      return std::optional<std::int64_t>(*id);
    });
    // A clash on the id or the code means another writer got there first: draw again.
    if (!created && created.error_kind() == ludo::ErrorKind::conflict && attempt < kCreateAttempts) continue;
    if (!created) return created.failure();
    if (!created->has_value()) return ludo::error(ludo::ErrorKind::conflict, "name taken");
    // Read back after the commit, so the returned profile includes the granted points and the
    // column defaults.
    auto profile = find_by_id(**created);
    if (!profile) return profile.failure();
    if (!profile->has_value()) return ludo::error("account vanished after creation");
    return std::move(**profile);
  }
}

// The column name is pasted into the SQL text, so it must be a fixed name from this class and
// never request data. The value to look for is bound as a parameter.
ludo::Result<std::optional<Profile>> AccountStore::find_where(const std::string& where,
                                                               const store::Value& key) const {
  const auto rows = db_.query(fmt::format("SELECT {} FROM accounts WHERE {} = ?1", kProfileColumns, where), {key});
  if (!rows) return rows.failure();
  if (rows->empty()) return std::optional<Profile>{};
  auto profile = profile_from(rows->front());
  if (!profile) return profile.failure();
  return std::optional<Profile>(std::move(profile).value());
}

ludo::Result<std::optional<Profile>> AccountStore::find_by_name(const std::string& name) const {
  return find_where("name", name);
}

ludo::Result<std::optional<Profile>> AccountStore::find_by_id(std::int64_t id) const { return find_where("id", id); }

// An absent account is an empty optional, while a row that cannot be read is an error, so callers
// can tell a free name from a broken read.
ludo::Result<std::optional<Credential>> AccountStore::credential_of(const std::string& name) const {
  const auto rows = db_.query("SELECT id, name, secret_hash FROM accounts WHERE name = ?1", {name});
  if (!rows) return rows.failure();
  if (rows->empty()) return std::optional<Credential>{};
  const auto& row = rows->front();
  auto id = row.int64("id");
  auto user_name = row.text("name");
  auto hash = row.text("secret_hash");
  if (!id || !user_name || !hash) return ludo::error("accounts holds a malformed row");
  return std::optional<Credential>(Credential{*id, std::move(user_name).value(), std::move(hash).value()});
}

ludo::Result<void> AccountStore::set_level(std::int64_t user_id, std::int64_t level) {
  const auto changed = db_.execute("UPDATE accounts SET level = ?2 WHERE id = ?1", {user_id, level});
  if (!changed) return changed.failure();
  // An update that touches no row is how an unknown id shows itself, without a separate look-up.
  if (*changed == 0) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  return {};
}

ludo::Result<void> AccountStore::set_avatar(std::int64_t user_id, const std::string& key) {
  const auto changed = db_.execute("UPDATE accounts SET avatar = ?2 WHERE id = ?1", {user_id, key});
  if (!changed) return changed.failure();
  if (*changed == 0) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  return {};
}

// Returns the URL that was replaced. Reading and writing share a transaction so that the returned
// value belongs to this change.
ludo::Result<std::string> AccountStore::set_photo_url(std::int64_t user_id, const std::string& url) {
  return db_.transaction([&]() -> ludo::Result<std::string> {
    const auto old = db_.query("SELECT photo_url FROM accounts WHERE id = ?1", {user_id});
    if (!old) return old.failure();
    if (old->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
    auto previous = old->front().text("photo_url");
    if (!previous) return previous.failure();
    const auto changed = db_.execute("UPDATE accounts SET photo_url = ?2 WHERE id = ?1", {user_id, url});
    if (!changed) return changed.failure();
    return std::move(previous).value();
  });
}

// Returns the balance recorded when the key was first applied, which may differ from the present
// one, or an empty optional for an unused key. A key used by another account is a conflict, so one
// player's balance is never reported as another's.
ludo::Result<std::optional<std::int64_t>> AccountStore::balance_for_key(const PointsChange& change) const {
  const auto rows =
      db_.query("SELECT user_id, balance_after FROM points_ledger WHERE idempotency_key = ?1", {change.idempotency_key});
  if (!rows) return rows.failure();
  if (rows->empty()) return std::optional<std::int64_t>{};
  const auto owner = rows->front().int64("user_id");
  const auto balance = rows->front().int64("balance_after");
  if (!owner || !balance) return ludo::error("points_ledger holds a malformed row");
  if (*owner != change.user_id) return ludo::error(ludo::ErrorKind::conflict, "idempotency key already used by another account");
  return std::optional<std::int64_t>(*balance);
}

// Must run inside the caller's transaction: the balance is updated before the ledger row is
// written, and a failure in between has to undo both.
ludo::Result<std::int64_t> AccountStore::apply_change(const PointsChange& change) {
  const auto repeated = balance_for_key(change);
  if (!repeated) return repeated.failure();
  if (repeated->has_value()) return **repeated;
  // The limits sit in the WHERE clause, so check and update are one statement. With 300 points a
  // delta of -500 would give -200, so no row matches and nothing changes; a delta of -300 gives
  // exactly 0 and passes. The upper limit is the largest signed 32-bit number.
  const auto updated = db_.query(
      "UPDATE accounts SET points = points + ?2 WHERE id = ?1 AND points + ?2 >= 0 AND points + ?2 <= 2147483647 "
      "RETURNING points",
      {change.user_id, change.delta});
  if (!updated) return updated.failure();
  // No updated row means either an unknown account or a balance out of range; the extra look-up
  // decides which one is reported.
  if (updated->empty()) {
    const auto known = db_.query("SELECT id FROM accounts WHERE id = ?1", {change.user_id});
    if (!known) return known.failure();
    if (known->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
    // The account exists at this point, so a limit stopped the change, and the sign of the delta
    // tells which one.
    return ludo::error(change.delta < 0 ? "not enough points" : "balance would pass its limit");
  }
  const auto balance = updated->front().int64("points");
  if (!balance) return balance.failure();
  // The UNIQUE key makes this insert fail if another writer used the key since the look-up, which
  // also undoes the points update above.
  const auto written = db_.execute(
      "INSERT INTO points_ledger (id, user_id, delta, reason, idempotency_key, balance_after, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
      {new_ledger_id(), change.user_id, change.delta, change.reason, change.idempotency_key, *balance, clock_()});
  if (!written) return written.failure();
  return *balance;
}

ludo::Result<std::int64_t> AccountStore::change_points(const PointsChange& change) {
  // An empty key would be shared by every caller that forgot to set one, and all but the first
  // change would count as repeats.
  if (change.idempotency_key.empty()) return ludo::error(ludo::ErrorKind::bad_input, "a points change needs an idempotency key");
  auto applied = db_.transaction([&] { return apply_change(change); });
  // Another writer committed the same key between our look-up and our insert: that one counts.
  if (!applied && applied.error_kind() == ludo::ErrorKind::conflict) {
    // Runs after the failed transaction has ended, so it can see the row the other writer
    // committed. If the key belongs to another account or is not found, the original conflict is
    // returned instead.
    const auto repeated = balance_for_key(change);
    if (repeated && repeated->has_value()) return **repeated;
  }
  return applied;
}

ludo::Result<std::int64_t> AccountStore::points_of(std::int64_t user_id) const {
  const auto rows = db_.query("SELECT points FROM accounts WHERE id = ?1", {user_id});
  if (!rows) return rows.failure();
  if (rows->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  return rows->front().int64("points");
}

ludo::Result<int> AccountStore::level_of(std::int64_t user_id) const {
  const auto rows = db_.query("SELECT level FROM accounts WHERE id = ?1", {user_id});
  if (!rows) return rows.failure();
  if (rows->empty()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  const auto level = rows->front().int64("level");
  if (!level) return level.failure();
  // The column is 64 bits wide but the result is an int, so levels are expected to fit one.
  return static_cast<int>(*level);
}

// Returns both the photo URL and the avatar key, leaving the choice between them to the caller.
ludo::Result<ShownPicture> AccountStore::picture_of(std::int64_t user_id) const {
  const auto found = find_by_id(user_id);
  if (!found) return found.failure();
  if (!found->has_value()) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
  return ShownPicture{(*found)->photo_url, (*found)->avatar};
}

ludo::Result<bool> AccountStore::holds_credit(std::int64_t user_id, std::string_view reason,
                                              std::int64_t amount) const {
  const auto rows = db_.query("SELECT COUNT(*) AS n FROM points_ledger WHERE user_id = ?1 AND reason = ?2 AND delta = ?3",
                              {user_id, reason, amount});
  if (!rows) return rows.failure();
  // COUNT yields one row even when nothing matches, so front() has a row to read. The amount must
  // match exactly: a credit of 500 does not answer a question about 400.
  const auto count = rows->front().int64("n");
  if (!count) return count.failure();
  return *count > 0;
}

// Counts a finished game once per key. An online win adds 1 to online_played and online_won and
// leaves the friend counters alone. With a current and best streak of 4, a win makes both 5, while
// a loss sets the current one to 0 and keeps the best at 4.
ludo::Result<void> AccountStore::record_game(const GameRecord& record) {
  if (record.idempotency_key.empty()) return ludo::error(ludo::ErrorKind::bad_input, "a game record needs an idempotency key");
  return db_.transaction([&]() -> ludo::Result<void> {
    // The record goes in first and acts as the gate for the counters: ON CONFLICT turns a repeated
    // key into zero inserted rows instead of an error.
    const auto inserted = db_.execute(
        "INSERT INTO game_records (idempotency_key, user_id, online, won, created_at) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (idempotency_key) DO NOTHING",
        {record.idempotency_key, record.user_id, record.online, record.won, clock_()});
    if (!inserted) return inserted.failure();
    // A repeat is reported as success, so a caller can resend a result without counting it twice.
    if (*inserted == 0) return {};
    // Right-hand sides read the row as it was before this statement.
    const auto counted = db_.execute(
        "UPDATE accounts SET "
        "online_played = online_played + ?2, online_won = online_won + ?3, "
        "friend_played = friend_played + ?4, friend_won = friend_won + ?5, "
        "captured_mine = captured_mine + ?6, captured_opponents = captured_opponents + ?7, "
        "streak_current = CASE WHEN ?8 = 1 THEN streak_current + 1 ELSE 0 END, "
        "streak_best = CASE WHEN ?8 = 1 AND streak_current + 1 > streak_best THEN streak_current + 1 "
        "ELSE streak_best END "
        "WHERE id = ?1",
        {record.user_id, record.online ? 1 : 0, record.online && record.won ? 1 : 0, record.online ? 0 : 1,
         !record.online && record.won ? 1 : 0, record.tokens_captured_mine, record.tokens_captured_opponents,
         record.won ? 1 : 0});
    if (!counted) return counted.failure();
    // Failing here also undoes the inserted record, so the key is not used up by a game that was
    // never counted.
    if (*counted == 0) return ludo::error(ludo::ErrorKind::not_found, "unknown account");
    return {};
  });
}

}  // namespace socket_game
