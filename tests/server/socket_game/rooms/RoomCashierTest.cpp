// A room's stakes, prizes and game records through the real account store, on both drivers.
#include <gtest/gtest.h>

#include <memory>

#include "server/socket_game/rooms/RoomCashier.h"
#include "tests/server/socket_game/accounts/LedgerFixture.h"

namespace {

using socket_game::RoomCashier;
using socket_game::SeatResult;

// Balances start at 1000 for the accounts made here, as the first test shows: after a stake of 400
// is taken and refunded, the balance reads 1000 again.
class RoomCashierTest : public ledger_test::LedgerTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp only leaves that function, so this macro is what stops the
    // accounts being made on a store that never opened.
    ASSERT_NO_FATAL_FAILURE(LedgerTest::SetUp());
    for (int i = 0; i < 4; ++i) ASSERT_NE(make("player" + std::to_string(i)), 0);
  }
};

TEST_P(RoomCashierTest, AStakeIsTakenOncePerSeatTakingAndNeverBeyondTheBalance) {
  RoomCashier cashier(*accounts_, *stakes_, 4242, 400, 720, true);
  EXPECT_TRUE(cashier.can_pay(users_[0]));
  ASSERT_TRUE(cashier.take_stake(users_[0], 1));
  ASSERT_TRUE(cashier.take_stake(users_[0], 1)) << "a repeated step succeeds without charging again";
  EXPECT_EQ(points(0), 600);
  cashier.refund_stake(users_[0], 1);
  // The second refund of seat taking 1 must add nothing: 600 + 400 is 1000, and a repeat that paid
  // would show 1400.
  cashier.refund_stake(users_[0], 1);
  EXPECT_EQ(points(0), 1000);
  ASSERT_TRUE(cashier.take_stake(users_[0], 2)) << "a new seat taking pays again";
  ASSERT_TRUE(cashier.take_stake(users_[0], 3));
  // Takings 2 and 3 are new numbers, so both charge: 1000 - 400 - 400 = 200. That is below the
  // stake of 400, so the next one is refused.
  EXPECT_EQ(points(0), 200);
  EXPECT_FALSE(cashier.can_pay(users_[0]));
  EXPECT_FALSE(cashier.take_stake(users_[0], 4));
  EXPECT_EQ(points(0), 200) << "a refused stake takes nothing";
}

TEST_P(RoomCashierTest, PrizesFollowTheRankingOnceAndTheGoneForfeitTheirs) {
  struct Case {
    int seats;
    std::int64_t prize;
    std::vector<int> ranking;
    std::vector<bool> gone;
    std::vector<std::int64_t> paid;  // per seat
  };
  // A ranking lists seats from first to last, while paid is indexed by seat. With two seats the
  // first takes all; with four, 70 and 30 percent go to the first two. For 15 that is 10 and 4,
  // and the odd point goes to nobody.
  const std::vector<Case> cases = {
      {2, 180, {1, 0}, {false, false}, {0, 180}},
      {4, 100, {2, 0, 1, 3}, {false, false, false, false}, {30, 0, 70, 0}},
      {4, 15, {3, 1, 0, 2}, {false, false, false, false}, {0, 4, 0, 10}},  // 10.5 and 4.5 to the even
      {4, 100, {3, 1, 0, 2}, {false, true, false, false}, {0, 0, 0, 70}},  // the second left
  };
  std::int32_t room = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(room));
    std::vector<std::int64_t> before;
    std::vector<SeatResult> seats;
    for (int s = 0; s < c.seats; ++s) {
      // Balances carry over from one case to the next, so the prize is checked against what the
      // seat held just before.
      before.push_back(points(s));
      seats.push_back({users_[static_cast<std::size_t>(s)], c.gone[static_cast<std::size_t>(s)], s, 2 * s});
    }
    // Each case needs a room number of its own, or its settlement would count as a repeat of an
    // earlier one.
    RoomCashier cashier(*accounts_, *stakes_, room++, 0, c.prize, true);
    EXPECT_EQ(cashier.settle(c.ranking, seats), c.paid);
    cashier.settle(c.ranking, seats);  // a repeated settlement pays nothing more
    for (int s = 0; s < c.seats; ++s)
      EXPECT_EQ(points(s), before[static_cast<std::size_t>(s)] + c.paid[static_cast<std::size_t>(s)])
          << "seat " << s;
  }
  // Seat 3 sits in the three four-seat cases and is ranked first in two. Its captures of 3 and 6
  // per game add up to 9 and 18.
  const auto third = accounts_->find_by_id(users_[3]).value();
  EXPECT_EQ(third->stats.online_played, 3) << "one record per game, the repeats not counted";
  EXPECT_EQ(third->stats.online_won, 2);
  EXPECT_EQ(third->stats.captured_mine, 9);
  EXPECT_EQ(third->stats.captured_opponents, 18);
}

STORE_INSTANTIATE(RoomCashierTest);

}  // namespace
