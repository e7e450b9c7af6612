#pragma once
// The backend's accounts in storage: looked up by id, e-mail, mobile number or referral code,
// and created whole (the row and its opening ledger entry in one transaction).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Result.h"
#include "server/backend/UserRecord.h"
#include "server/store/Database.h"

namespace backend {

struct NewUser {
  NewUser(Kind kind_, std::string name_, std::int64_t opening_balance_)
      : kind(kind_), name(std::move(name_)), opening_balance(opening_balance_) {}

  Kind kind;
  std::string name;
  std::int64_t opening_balance;  // minor units
  std::string user_id;  // empty: the store draws a free nine-digit id
  std::string email;  // lowercased; empty for none
  std::string mobile_no;
  std::string password_hash;
  std::string guest_secret_hash;
  std::string avatar;
  std::string inviter_code;  // the referral code of the inviting account; empty for none
};

class UserStore {
 public:
  using Found = ludo::Result<std::optional<UserRecord>>;

  UserStore(store::Database& db, std::function<std::int64_t()> clock) : db_(db), clock_(std::move(clock)) {}

  Found by_id(const std::string& user_id) const;
  Found by_email(const std::string& email) const;
  Found by_mobile(const std::string& mobile_no) const;

  // The new account. A conflict naming what is taken (the e-mail, the mobile number or the id),
  // bad input for an unknown inviter code; nothing is stored then.
  ludo::Result<UserRecord> create(const NewUser& user);
  // A new name and avatar for an existing account.
  ludo::Result<void> update_profile(const std::string& user_id, const std::string& name, const std::string& avatar);

 private:
  Found find(const char* column, const std::string& value) const;
  ludo::Result<bool> taken(const char* column, const std::string& value) const;
  ludo::Result<std::string> free_value(const char* column, const std::function<std::string()>& draw) const;
  ludo::Result<UserRecord> insert(const NewUser& user);

  store::Database& db_;
  std::function<std::int64_t()> clock_;
};

}  // namespace backend
