#pragma once
// The cases of the points ledger, on each driver: a fresh account store on a clock the case
// sets, the stake book over it, and accounts made by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/socket_game/accounts/AccountSchema.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/Secrets.h"
#include "server/socket_game/accounts/StakeBook.h"
#include "tests/server/store/StoreFixture.h"

namespace ledger_test {

class LedgerTest : public store_test::StoreTest {
 protected:
  static constexpr std::int64_t kSignup = 1000;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StoreTest::SetUp());
    const auto migrated = socket_game::migrate_accounts(*db_);
    ASSERT_TRUE(migrated) << migrated.error();
    accounts_ = std::make_unique<socket_game::AccountStore>(*db_, [this] { return now_; }, kSignup);
    stakes_ = std::make_unique<socket_game::StakeBook>(*accounts_);
  }

  // A new account's id, also kept in `users_`; 0 after a reported failure.
  std::int64_t make(const std::string& name) {
    const auto made = accounts_->create({name, "", socket_game::Secrets::hash("s")});
    EXPECT_TRUE(made) << made.error();
    users_.push_back(made ? made->id : 0);
    return users_.back();
  }

  // The balance of the `user`-th account made.
  std::int64_t points(std::size_t user) const { return accounts_->points_of(users_.at(user)).value_or(-1); }

  std::int64_t now_ = 1'700'000'000;
  std::unique_ptr<socket_game::AccountStore> accounts_;
  std::unique_ptr<socket_game::StakeBook> stakes_;
  std::vector<std::int64_t> users_;
};

}  // namespace ledger_test
