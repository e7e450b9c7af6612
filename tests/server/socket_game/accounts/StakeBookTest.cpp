// Stakes from their taking to their one settlement, and the audit of the books, on both drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/socket_game/accounts/LedgerAudit.h"
#include "tests/server/socket_game/accounts/LedgerFixture.h"

namespace {

using socket_game::AccountStore;
using socket_game::StakeBook;
using socket_game::StakeSeat;

constexpr std::int64_t kStake = 100;
constexpr std::int64_t kPrize = 180;

class StakeBookTest : public ledger_test::LedgerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LedgerTest::SetUp());
    ASSERT_NE(make("ana"), 0);
    ASSERT_NE(make("ben"), 0);
  }

  // Both members' stakes in `room`, taken.
  void take_both(std::int32_t room, StakeBook& book) {
    for (const auto user : users_) {
      const auto taken = book.take({room, user, 1}, kStake);
      ASSERT_TRUE(taken) << taken.error();
    }
  }

  // Ana wins the whole prize of `room`.
  ludo::Result<std::vector<std::int64_t>> ana_wins(std::int32_t room, StakeBook& book) {
    return book.settle_result(room, {{users_[0], kPrize}, {users_[1], 0}}, true);
  }

  socket_game::LedgerAuditReport audit() {
    auto report = socket_game::audit_ledger(*db_);
    EXPECT_TRUE(report) << report.error();
    return report ? std::move(report).value() : socket_game::LedgerAuditReport{};
  }
};

// Whatever order the room's result, a member's refund and the pass over open stakes come in,
// and however often, each stake ends played or refunded, never both.
TEST_P(StakeBookTest, EachStakeEndsInItsResultOrOneRefundWhateverTheOrder) {
  enum Step { result, refund_ana, refund_open };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::int64_t ana_after;
    std::int64_t ben_after;
  };
  const std::vector<Case> cases = {
      {"the result, then refunds", {result, refund_ana, refund_open, result}, kSignup - kStake + kPrize, kSignup - kStake},
      {"a refund, then the result", {refund_ana, refund_ana, result}, kSignup, kSignup - kStake},
      {"the open stakes refunded, then the result", {refund_open, refund_open, result, refund_ana}, kSignup, kSignup},
  };
  std::int32_t room = 500'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++room;
    const std::int64_t ana_before = points(0), ben_before = points(1);
    ASSERT_NO_FATAL_FAILURE(take_both(room, *stakes_));
    ASSERT_TRUE(stakes_->take({room, users_[0], 1}, kStake)) << "a repeated taking succeeds";
    EXPECT_EQ(points(0), ana_before - kStake) << "and takes nothing more";
    for (const Step step : c.steps) {
      switch (step) {
        case result:
          ASSERT_TRUE(ana_wins(room, *stakes_));
          break;
        case refund_ana:
          ASSERT_TRUE(stakes_->refund({room, users_[0], 1}));
          break;
        case refund_open:
          stakes_->refund_open();
          break;
      }
    }
    EXPECT_EQ(points(0) - ana_before, c.ana_after - kSignup);
    EXPECT_EQ(points(1) - ben_before, c.ben_after - kSignup);
    EXPECT_TRUE(stakes_->room_used(room).value_or(false));
  }
  const auto books = audit();
  EXPECT_TRUE(books.clean()) << books.findings.front();
  EXPECT_EQ(books.stakes, 6);
  EXPECT_EQ(books.played, 3);
  EXPECT_EQ(books.refunded, 3);
  EXPECT_EQ(books.prizes, 1);
  EXPECT_FALSE(stakes_->room_used(room + 1).value_or(true));
}

// A room number an older run used, with a stake under the same key but no record of it here: the
// key's repeat would seat the member for nothing, so the stake is refused and nothing changes.
TEST_P(StakeBookTest, AStakeUnderAKeyAnOlderRunUsedIsRefused) {
  const StakeSeat seat{42, users_[0], 1};
  ASSERT_TRUE(accounts_->change_points({users_[0], -kStake, "stake", StakeBook::stake_key(seat)}));
  EXPECT_FALSE(stakes_->take(seat, kStake));
  EXPECT_EQ(points(0), kSignup - kStake);
  EXPECT_FALSE(stakes_->room_used(42).value_or(true)) << "nothing recorded";
}

// The room's result and the pass over open stakes (a stopping server, a second one starting on
// the same database) write the same stakes from connections of their own at the same moment:
// one of them settles each stake, and the books add up.
TEST_P(StakeBookTest, TheResultAndRefundsRacingFromSeveralConnectionsSettleEachStakeOnce) {
  constexpr int kRounds = 6;
  std::vector<std::unique_ptr<store::Database>> connections;
  std::vector<std::unique_ptr<AccountStore>> stores;
  std::vector<std::unique_ptr<StakeBook>> books;
  for (int w = 0; w < 3; ++w) {
    connections.push_back(open_again());
    ASSERT_NE(connections.back(), nullptr);
    stores.push_back(std::make_unique<AccountStore>(*connections.back(), [] { return 1'700'000'000; }, kSignup));
    books.push_back(std::make_unique<StakeBook>(*stores.back()));
  }
  std::int64_t ana_expected = kSignup, ben_expected = kSignup;
  for (std::int32_t room = 1; room <= kRounds; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    ASSERT_NO_FATAL_FAILURE(take_both(room, *stakes_));
    std::latch start(3);
    ludo::Result<std::vector<std::int64_t>> paid = ludo::error("not run");
    std::vector<std::thread> writers;
    writers.emplace_back([&] {
      start.arrive_and_wait();
      paid = ana_wins(room, *books[0]);
    });
    for (std::size_t w = 1; w < books.size(); ++w) {
      writers.emplace_back([&, w] {
        start.arrive_and_wait();
        books[w]->refund_open();
      });
    }
    for (auto& writer : writers) writer.join();
    ASSERT_TRUE(paid) << paid.error();
    // Each stake went one way or the other; the balance moved by that way only.
    const auto state_of = [&](std::size_t user) {
      const auto found = rows("SELECT state FROM room_stakes WHERE room = ?1 AND user_id = ?2", {room, users_[user]});
      return found.empty() ? std::string("none") : found.front().text("state").value_or("?");
    };
    const std::string ana_state = state_of(0), ben_state = state_of(1);
    ASSERT_TRUE(ana_state == "played" || ana_state == "refunded") << ana_state;
    ASSERT_TRUE(ben_state == "played" || ben_state == "refunded") << ben_state;
    EXPECT_EQ(paid->front(), ana_state == "played" ? kPrize : 0);
    ana_expected += ana_state == "played" ? kPrize - kStake : 0;
    ben_expected += ben_state == "played" ? -kStake : 0;
    EXPECT_EQ(points(0), ana_expected) << ana_state;
    EXPECT_EQ(points(1), ben_expected) << ben_state;
  }
  const auto report = audit();
  EXPECT_TRUE(report.clean()) << report.findings.front();
  EXPECT_EQ(report.played + report.refunded, 2 * kRounds);
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM points_ledger WHERE reason IN ('prize', 'refund')"),
            report.prizes + report.refunded);
}

// Each kind of fault in the books, made by hand, is found and named.
TEST_P(StakeBookTest, TheAuditNamesEachFaultInTheBooks) {
  struct Case {
    const char* what;
    std::vector<std::string> tamper;  // statements run on good books
    std::string finding;
  };
  const std::string ana = std::to_string(users_[0]);
  const std::vector<Case> cases = {
      {"a balance changed outside the ledger", {"UPDATE accounts SET points = points + 5 WHERE id = " + ana},
       "holds 1085 points but its ledger rows add up to 1080"},
      {"a stake left open", {"UPDATE room_stakes SET state = 'open', settled_key = '' WHERE user_id = " + ana},
       "is still open"},
      {"a refund with no stake behind it",
       {"INSERT INTO points_ledger (id, user_id, delta, reason, idempotency_key, balance_after, created_at) "
        "VALUES (77, " + ana + ", 100, 'refund', 'refund:9:" + ana + ":1', 1180, 0)",
        "UPDATE accounts SET points = 1180 WHERE id = " + ana},
       "refund refund:9:" + ana + ":1 settles 0 stakes instead of one"},
      {"a stake played and refunded",
       {"INSERT INTO points_ledger (id, user_id, delta, reason, idempotency_key, balance_after, created_at) "
        "VALUES (78, " + ana + ", 100, 'refund', 'refund:7:" + ana + ":1', 1180, 0)",
        "UPDATE accounts SET points = 1180 WHERE id = " + ana},
       "stake stake:7:" + ana + ":1 was played and refunded as well"},
      {"a stake taken that no room recorded", {"DELETE FROM room_stakes WHERE user_id = " + ana},
       "ledger row stake:7:" + ana + ":1 takes a stake no room recorded"},
      {"a recorded stake of another amount", {"UPDATE room_stakes SET amount = 50 WHERE user_id = " + ana},
       "stake stake:7:" + ana + ":1 has no ledger row taking 50"},
  };
  ASSERT_NO_FATAL_FAILURE(take_both(7, *stakes_));
  ASSERT_TRUE(ana_wins(7, *stakes_));
  const auto good = audit();
  ASSERT_TRUE(good.clean()) << good.findings.front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undone after each case: the tampering runs in a transaction that is rolled back.
    const auto undone = db_->transaction([&]() -> ludo::Result<void> {
      for (const auto& statement : c.tamper) exec(statement);
      const auto report = audit();
      EXPECT_FALSE(report.clean());
      EXPECT_NE(std::find_if(report.findings.begin(), report.findings.end(),
                             [&](const std::string& line) { return line.find(c.finding) != std::string::npos; }),
                report.findings.end())
          << (report.findings.empty() ? "nothing found" : report.findings.front());
      return ludo::error("undo");
    });
    EXPECT_FALSE(undone);
  }
  EXPECT_TRUE(audit().clean());
}

STORE_INSTANTIATE(StakeBookTest);

}  // namespace
