/*
 * Checks how a prize is divided into whole coins by final rank. With three or more seats the first
 * gets 70 percent and the second 30, both rounded with halves to even, and the second share is cut
 * to what is left; with two seats the winner takes everything. Table rows fix exact splits, a
 * sweep bounds the total, and bad input must come back as an error.
 */
#include <gtest/gtest.h>

#include "rules/socket/PrizeSplit.h"

namespace rules::socket {
namespace {

struct SplitCase {
  int prize;
  int seats;
  std::vector<int> expected;
};

class PrizeByRank : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PrizeByRank, SplitsSeventyThirtyWithHalvesToEven) {
  const auto split = PrizeSplit::byRank(GetParam().prize, GetParam().seats);
  ASSERT_TRUE(split.ok()) << split.error();
  EXPECT_EQ(split.value(), GetParam().expected) << "prize " << GetParam().prize;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrizeByRank,
    ::testing::Values(SplitCase{15, 3, {10, 4, 0}},       // 10.5 and 4.5 go to the even coin
                      SplitCase{100, 4, {70, 30, 0, 0}}, SplitCase{15, 2, {15, 0}},
                      SplitCase{0, 6, {0, 0, 0, 0, 0, 0}}, SplitCase{1, 3, {1, 0, 0}},
                      SplitCase{35, 5, {24, 10, 0, 0, 0}},  // 24.5 and 10.5
                      SplitCase{25, 3, {18, 7, 0}},         // 17.5 -> 18 would leave 8 > 7 left
                      SplitCase{5, 4, {4, 1, 0, 0}}, SplitCase{1000, 6, {700, 300, 0, 0, 0, 0}}));

// Rounding both shares down can leave one coin unpaid, as with 15, which pays 10 + 4 = 14. The
// total may therefore be one below the prize but never above it.
TEST(PrizeByRank, NeverPaysMoreThanThePrize) {
  for (int prize = 0; prize <= 5000; ++prize) {
    const auto split = PrizeSplit::byRank(prize, 4);
    ASSERT_TRUE(split.ok());
    EXPECT_LE(split.value()[0] + split.value()[1], prize) << prize;
    EXPECT_GE(split.value()[0] + split.value()[1], prize - 1) << prize;
  }
}

TEST(PrizeByRank, RefusesNegativePrizesAndImpossibleTables) {
  EXPECT_FALSE(PrizeSplit::byRank(-1, 3).ok());
  EXPECT_FALSE(PrizeSplit::byRank(10, 1).ok());
  EXPECT_FALSE(PrizeSplit::byRank(10, 7).ok());
}

TEST(RoundHalfEven, SendsExactHalvesToTheEvenNeighbour) {
  EXPECT_EQ(PrizeSplit::roundHalfEven(0.5f), 0);
  EXPECT_EQ(PrizeSplit::roundHalfEven(1.5f), 2);
  EXPECT_EQ(PrizeSplit::roundHalfEven(2.5f), 2);
  EXPECT_EQ(PrizeSplit::roundHalfEven(2.49f), 2);
  EXPECT_EQ(PrizeSplit::roundHalfEven(2.51f), 3);
  EXPECT_EQ(PrizeSplit::roundHalfEven(7.0f), 7);
}

}  // namespace
}  // namespace rules::socket
