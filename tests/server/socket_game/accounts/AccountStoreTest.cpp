// The account store and its points ledger on both drivers.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/socket_game/accounts/RankBoard.h"
#include "server/socket_game/accounts/RewardBook.h"
#include "tests/server/socket_game/accounts/LedgerFixture.h"

namespace {

using socket_game::AccountStore;
using socket_game::GameRecord;
using socket_game::PointsChange;

// Adds one whole-database check to the ledger fixture. Tests that move points end with it, so a
// balance changed without a matching ledger row, or a row without its balance, fails even when
// each single answer looked right.
class AccountStoreTest : public ledger_test::LedgerTest {
 protected:
  // Every balance equals the sum of its ledger rows.
  void expect_ledger_sums_to_balances() {
    // Counts the accounts that break the rule, so 0 means all agree. COALESCE matters for an
    // account with no ledger rows: SUM gives NULL there, and comparing with NULL would drop the
    // account from the count instead of exposing it.
    EXPECT_EQ(number("SELECT COUNT(*) AS n FROM accounts a WHERE a.points <> "
                     "(SELECT COALESCE(SUM(l.delta), 0) FROM points_ledger l WHERE l.user_id = a.id)"),
              0);
  }
};

TEST_P(AccountStoreTest, NewAccountGetsIdCodeAndSignupPointsThroughTheLedger) {
  const auto made = accounts_->create({"ana", "google", socket_game::Secrets::hash("s")});
  ASSERT_TRUE(made) << made.error();
  EXPECT_GT(made->id, 100000);
  EXPECT_EQ(made->points, kSignup);
  EXPECT_EQ(made->sign_route, "google");
  EXPECT_EQ(made->referral_code.size(), 8U);
  const auto other = accounts_->create({"bo", "", socket_game::Secrets::hash("s")});
  ASSERT_TRUE(other);
  EXPECT_NE(other->id, made->id);
  EXPECT_NE(other->referral_code, made->referral_code);

  // A taken name is a conflict even with another sign route and secret. The checks below make sure
  // the refused attempt left nothing behind: still two accounts, and ana's stored hash still
  // matches "s", not "t".
  const auto again = accounts_->create({"ana", "", socket_game::Secrets::hash("t")});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error_kind(), ludo::ErrorKind::conflict) << again.error();
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM accounts"), 2);
  const auto credential = accounts_->credential_of("ana");
  // Two layers to pass before the dereference: the lookup itself may fail, or it may succeed and
  // find no account.
  ASSERT_TRUE(credential && credential->has_value());
  EXPECT_TRUE(socket_game::Secrets::matches("s", (*credential)->secret_hash));
  expect_ledger_sums_to_balances();
}

TEST_P(AccountStoreTest, ChangesApplyOncePerKeyAndNeverGoBelowZero) {
  const auto ana = make("ana");
  const auto bo = make("bo");
  struct Case {
    std::int64_t user;
    std::int64_t delta;
    std::string key;
    std::optional<ludo::ErrorKind> refusal;  // nothing when the change is made
    std::int64_t balance_after;  // what change_points answers when made, the held balance after
  };
  using Kind = ludo::ErrorKind;
  // The rows run in order on the same two accounts, so each balance builds on the rows before it:
  // ana goes 1000 - 300 = 700, stays at 700 on the repeat, then 700 + 500 = 1200. Taking 1201
  // would leave -1 and is refused, while 1200 leaves exactly 0 and is allowed. Moving or adding a
  // row shifts the balances expected after it.
  const Case cases[] = {
      {ana, -300, "stake:1:ana", {}, 700},
      {ana, -300, "stake:1:ana", {}, 700},  // a repeat answers the first result again
      {ana, 500, "prize:1:ana", {}, 1200},
      {ana, -1201, "stake:2:ana", Kind::refused, 1200},  // would go below zero
      {ana, -1200, "stake:3:ana", {}, 0},
      {bo, 100, "prize:1:ana", Kind::conflict, 1000},    // the key belongs to another account
      {999, 100, "prize:9:x", Kind::not_found, 0},       // unknown account
      {bo, 2147483647, "huge", Kind::refused, 1000},     // past what the client can read
      {bo, 5, "", Kind::bad_input, 1000},                // no key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.delta));
    const auto changed = accounts_->change_points({c.user, c.delta, "test", c.key});
    // The message asks for the error only when there is one, because this check can also fail on a
    // change that was made but should have been refused.
    EXPECT_EQ(changed.ok(), !c.refusal) << (changed ? "" : changed.error());
    if (changed) {
      EXPECT_EQ(*changed, c.balance_after);
    } else if (c.refusal) {
      EXPECT_EQ(changed.error_kind(), *c.refusal) << changed.error();
    }
    // User 999 has no balance to compare; the line after the loop checks that reading it fails.
    if (c.user != 999) {
      EXPECT_EQ(accounts_->points_of(c.user).value_or(-1), c.balance_after);
    }
  }
  EXPECT_FALSE(accounts_->points_of(999));
  // Four rows: the sign-up points, stake:1, prize:1 and stake:3. The repeat and the refused
  // stake:2 add none, and 1000 - 300 + 500 - 1200 gives the final 0.
  EXPECT_EQ(number("SELECT COUNT(*) AS n FROM points_ledger WHERE user_id = ?1", {ana}), 4);
  expect_ledger_sums_to_balances();
}

TEST_P(AccountStoreTest, GamesCountOncePerKeyWithStreaks) {
  const auto ana = make("ana");
  struct Case {
    bool online;
    bool won;
    const char* key;
  };
  // g2 comes twice and must count once, though the repeat still answers success. Online games are
  // g1, g2, g4 and g6, three of them won; friend games are g3 and g5, one won. Both kinds share
  // one streak: g1, g2, g3 make 3, the losses g4 and g5 end it, and g6 starts again at 1. Six
  // distinct games with 1 and 2 captures each give 6 and 12.
  const Case games[] = {{true, true, "g1"}, {true, true, "g2"}, {true, true, "g2"}, {false, true, "g3"},
                        {true, false, "g4"}, {false, false, "g5"}, {true, true, "g6"}};
  for (const auto& g : games) {
    const auto recorded = accounts_->record_game({ana, g.online, g.won, 1, 2, g.key});
    EXPECT_TRUE(recorded) << recorded.error();
  }
  const auto profile = accounts_->find_by_id(ana);
  ASSERT_TRUE(profile && profile->has_value());
  const auto& s = (*profile)->stats;
  EXPECT_EQ(s.online_played, 4);
  EXPECT_EQ(s.online_won, 3);
  EXPECT_EQ(s.friend_played, 2);
  EXPECT_EQ(s.friend_won, 1);
  EXPECT_EQ(s.captured_mine, 6);
  EXPECT_EQ(s.captured_opponents, 12);
  EXPECT_EQ(s.streak_current, 1);
  EXPECT_EQ(s.streak_best, 3);
  // A fresh key, so the refusal comes from the unknown account and not from a repeat.
  EXPECT_FALSE(accounts_->record_game({999, true, true, 0, 0, "g7"}));
}

TEST_P(AccountStoreTest, AnAcknowledgedChangeIsSeenByAnotherConnection) {
  const auto ana = make("ana");
  ASSERT_TRUE(accounts_->change_points({ana, 250, "spin", "spin:ana:1"}));
  auto other = open_again();
  ASSERT_NE(other, nullptr);
  // Reads through the second connection only, so a change answered as made but not yet committed
  // on the first would not show here.
  const AccountStore reader(*other, [this] { return now_; }, kSignup);
  EXPECT_EQ(reader.points_of(ana).value_or(-1), kSignup + 250);
}

// Writers on connections of their own paying one key at the same moment: the loser of the race
// (a conflict the store runs again, or a key found taken) answers the winner's balance.
TEST_P(AccountStoreTest, AKeyPaidFromSeveralConnectionsAtOnceCountsOnce) {
  constexpr int kWriters = 4;
  constexpr int kRounds = 8;
  constexpr std::int64_t kPrize = 250;
  const auto ana = make("ana");
  // Declared before the writers: locals are destroyed in reverse order, so the stores go before
  // the databases they were given.
  std::vector<std::unique_ptr<store::Database>> connections;
  std::vector<std::unique_ptr<AccountStore>> writers;
  for (int w = 0; w < kWriters; ++w) {
    connections.push_back(open_again());
    ASSERT_NE(connections.back(), nullptr);
    writers.push_back(std::make_unique<AccountStore>(*connections.back(), [this] { return now_; }, kSignup));
  }
  for (int round = 1; round <= kRounds; ++round) {
    const std::string key = "prize:" + std::to_string(round) + ":ana";
    // Sized before any thread starts, so each thread writes its own element without a lock or a
    // reallocation. The "not run" error makes a slot nobody filled fail below.
    std::vector<ludo::Result<std::int64_t>> answers(kWriters, ludo::error("not run"));
    // A latch cannot be reset, so each round makes its own. It holds all the writers until the
    // last one arrives, which makes their calls overlap.
    std::latch start(kWriters);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
      // w is copied because the loop changes it while threads are starting; the rest is captured
      // by reference and outlives the join.
      threads.emplace_back([&, w] {
        start.arrive_and_wait();
        answers[static_cast<std::size_t>(w)] = writers[static_cast<std::size_t>(w)]->change_points({ana, kPrize, "test", key});
      });
    }
    // Joined before the answers are read, and before an ASSERT can return early: destroying a
    // thread that is still joinable ends the program.
    for (auto& thread : threads) thread.join();
    for (const auto& answer : answers) {
      ASSERT_TRUE(answer) << key << ": " << answer.error();
      // Winner and losers answer the same balance: in round 3 all four give kSignup + 750. Paying
      // per call instead of per key would add 1000 a round.
      EXPECT_EQ(*answer, kSignup + round * kPrize) << key;
    }
  }
  EXPECT_EQ(accounts_->points_of(ana).value_or(-1), kSignup + kRounds * kPrize);
  expect_ledger_sums_to_balances();
}

// The reward and rank queries, on each driver; their rules are covered end to end in LobbyTest.
TEST_P(AccountStoreTest, RewardsPayWithinTheRulesOnce) {
  const socket_game::LobbyRules rules;
  socket_game::RewardBook rewards(*accounts_, rules);
  const auto ana = make("ana");
  const auto bo = make("bo");
  // claim takes the balance before and the balance wanted, so this asks for a gain of 100.
  EXPECT_FALSE(rewards.claim(ana, kSignup, kSignup + 100));  // no spin granted yet
  ASSERT_TRUE(rewards.request_spin(ana).value().granted);
  EXPECT_EQ(rewards.claim(ana, kSignup, kSignup + 100).value_or(-1), kSignup + 100);
  // The granted spin was spent by the claim above, so a second gain of 100 is refused.
  EXPECT_FALSE(rewards.claim(ana, kSignup + 100, kSignup + 200));
  // Not being granted is a successful answer that carries the wait, not an error.
  const auto refused = rewards.request_spin(ana);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->granted);
  EXPECT_EQ(refused->seconds_left, rules.spin_period_seconds);
  // A gain of exactly video_reward is paid although no spin is open.
  EXPECT_EQ(rewards.claim(ana, kSignup + 100, kSignup + 100 + rules.video_reward).value_or(-1),
            kSignup + 100 + rules.video_reward);

  const auto code = accounts_->find_by_id(ana).value()->referral_code;
  EXPECT_TRUE(rewards.use_referral(bo, code));
  EXPECT_FALSE(rewards.use_referral(bo, code));
  // Bo's use of the code leaves a reward for ana to collect. Collecting empties it, so the second
  // call below answers 0 and not an error.
  const auto bounce = rewards.collect_bounce(ana);
  ASSERT_TRUE(bounce);
  EXPECT_EQ(bounce->bounce, rules.referral_reward);
  EXPECT_EQ(bounce->refer_count, 1);
  EXPECT_EQ(rewards.collect_bounce(ana).value().bounce, 0);
  expect_ledger_sums_to_balances();
}

TEST_P(AccountStoreTest, RankListSumsPrizesOfThePeriod) {
  const auto ana = make("ana");
  const auto bo = make("bo");
  const std::string prize(socket_game::points_reason::kPrize);
  ASSERT_TRUE(accounts_->change_points({ana, 100, prize, "p1"}));
  ASSERT_TRUE(accounts_->change_points({ana, 150, prize, "p2"}));
  ASSERT_TRUE(accounts_->change_points({bo, 250, prize, "p3"}));
  // Points with another reason must stay out of the sum: with these 900 bo would have 1150 and
  // lead the list. Without them both have 250, and the test fixes ana first on the tie.
  ASSERT_TRUE(accounts_->change_points({bo, 900, "spin", "s1"}));
  const auto listed = socket_game::rank_list(*db_, socket_game::RankPeriod::day, now_, 10);
  ASSERT_TRUE(listed) << listed.error();
  ASSERT_EQ(listed->size(), 2U);
  EXPECT_EQ((*listed)[0].name, "ana");
  EXPECT_EQ((*listed)[0].earned, 250);
  EXPECT_EQ((*listed)[1].name, "bo");
  // One day later the prizes are outside the period, and accounts without prizes are left out, not
  // listed with 0.
  EXPECT_EQ(socket_game::rank_list(*db_, socket_game::RankPeriod::day, now_ + 86'400, 10).value().size(), 0U);
}

// TEST_P bodies run only for the parameters their suite is instantiated with; without this line
// none of the tests above would run.
STORE_INSTANTIATE(AccountStoreTest);

}  // namespace
