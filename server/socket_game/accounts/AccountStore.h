#pragma once
// The socket line's accounts in the database, and the points ledger over them. Every points change
// goes through change_points: one ledger row and the balance, in one transaction. Balances stay
// within 0 to 2^31-1, the range the client reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "server/socket_game/Clock.h"
#include "server/socket_game/accounts/Ledger.h"
#include "server/socket_game/accounts/Profile.h"
#include "server/store/Database.h"

namespace socket_game {

struct NewAccount {
  std::string name;
  std::string sign_route;
  std::string secret_hash;
};

struct Credential {
  std::int64_t user_id = 0;
  std::string user_name;
  std::string secret_hash;
};

class AccountStore final : public Ledger {
 public:
  // `signup_points` are credited to every new account through the ledger.
  AccountStore(store::Database& db, UnixClock clock, std::int64_t signup_points);

  // Creates the account with a fresh id and referral code. An error when the name is taken (a
  // conflict) or the store fails; nothing is stored then.
  ludo::Result<Profile> create(const NewAccount& account);

  ludo::Result<std::optional<Profile>> find_by_name(const std::string& name) const;
  ludo::Result<std::optional<Profile>> find_by_id(std::int64_t id) const;
  ludo::Result<std::optional<Credential>> credential_of(const std::string& name) const;

  ludo::Result<void> set_level(std::int64_t user_id, std::int64_t level);
  // Replaces the photo URL and returns the one it replaced.
  ludo::Result<std::string> set_photo_url(std::int64_t user_id, const std::string& url);
  // Stores the key of the built-in avatar chosen; the caller has checked it is one.
  ludo::Result<void> set_avatar(std::int64_t user_id, const std::string& key);

  ludo::Result<std::int64_t> change_points(const PointsChange& change) override;
  ludo::Result<std::int64_t> points_of(std::int64_t user_id) const override;
  ludo::Result<int> level_of(std::int64_t user_id) const override;
  ludo::Result<ShownPicture> picture_of(std::int64_t user_id) const override;
  ludo::Result<void> record_game(const GameRecord& record) override;

  // True when the ledger holds a credit of exactly `amount` for `reason` to the account.
  ludo::Result<bool> holds_credit(std::int64_t user_id, std::string_view reason, std::int64_t amount) const;

  store::Database& database() const { return db_; }
  std::int64_t now() const { return clock_(); }

 private:
  ludo::Result<std::optional<Profile>> find_where(const std::string& where, const store::Value& key) const;
  ludo::Result<std::int64_t> apply_change(const PointsChange& change);
  ludo::Result<std::optional<std::int64_t>> balance_for_key(const PointsChange& change) const;

  store::Database& db_;
  UnixClock clock_;
  std::int64_t signup_points_;
};

}  // namespace socket_game
