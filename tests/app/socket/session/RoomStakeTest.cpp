// What a table is played for: a step of the stake table by its index, or the terms a server room
// was told with.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/socket/session/RoomStake.h"

namespace {

using offlineplay::RoomStake;

TEST(RoomStake, EachStepOfTheTableGivesItsStakeAndPrize) {
  struct Case {
    std::size_t step;
    int stake;
    int prize;
  };
  const std::vector<Case> cases = {{0, 0, 0}, {1, 50, 90}, {2, 100, 180}, {3, 500, 900}, {4, 1000, 1800}, {5, 5000, 9000}};
  ASSERT_EQ(cases.size(), protocol::socket::kStakeTable.size());
  for (const auto& c : cases) {
    const auto chosen = RoomStake::Step(c.step);
    ASSERT_TRUE(chosen) << c.step;
    EXPECT_EQ(chosen->step(), c.step);
    EXPECT_EQ(chosen->stake(), c.stake) << c.step;
    EXPECT_EQ(chosen->prize(), c.prize) << c.step;
  }
  EXPECT_EQ(RoomStake::Step(cases.size()), std::nullopt) << "past the table's end";
  const RoomStake free;
  EXPECT_EQ(free.step(), 0U);
  EXPECT_EQ(free.stake(), 0);
  EXPECT_EQ(free.prize(), 0);
}

TEST(RoomStake, ARoomsTermsAreTheTablesStepWhenItListsThem) {
  struct Case {
    int stake;
    int prize;
    std::optional<std::size_t> step;
  };
  const std::vector<Case> cases = {
      {500, 900, 3},
      {0, 0, 0},
      {500, 800, std::nullopt},   // a stake of the table with another prize
      {12000, 45000, std::nullopt},
      {0, 15, std::nullopt},
  };
  for (const auto& c : cases) {
    const RoomStake told = RoomStake::Terms(c.stake, c.prize);
    EXPECT_EQ(told.step(), c.step) << c.stake << " for " << c.prize;
    EXPECT_EQ(told.stake(), c.stake);
    EXPECT_EQ(told.prize(), c.prize);
  }
}

}  // namespace
