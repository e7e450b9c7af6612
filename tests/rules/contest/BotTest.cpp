// The bots' roll, their choice of pawn and their delays.
#include <gtest/gtest.h>

#include <set>

#include "Fixture.h"
#include "rules/contest/Bot.h"
#include "rules/contest/BotDelays.h"

namespace rules::contest::test {
namespace {

TEST(BotRoll, NeverGivesAThirdSix) {
  GameState state = table(Variant::classic, 4);
  // After two sixes the roll comes from 1 to 4 only, so five is left out along with six. The fixed
  // seeds make each run the same, and 600 draws leave ample room for each face to turn up.
  for (const int sixes : {0, 1, 2}) {
    state.sixesInRow = sixes;
    std::set<int> seen;
    Random random(static_cast<std::uint64_t>(sixes));
    for (int i = 0; i < 600; ++i) seen.insert(Bot::roll(state, random));
    EXPECT_EQ(seen, sixes == 2 ? (std::set<int>{1, 2, 3, 4}) : (std::set<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(BotChoice, TakesTheBestScoredPawnTwiceInThreeAndARandomOneOtherwise) {
  // On a six: pawns 0 and 2 in the yard, pawn 1 on the board, pawn 3 home. Best is pawn 1.
  const GameState state = rolled(table(Variant::classic, 4, {{0, 1, 20}, {0, 3, 56}}), 6).state;
  // Bit i stands for pawn i. The six lets the yard pawns 0 and 2 out, and pawn 3 has nowhere left
  // to go.
  ASSERT_EQ(state.movable, 0b0111);
  std::array<int, kPawnsPerSeat> chosen{};
  Random random(7);
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) ++chosen[static_cast<std::size_t>(Bot::choose(state, random))];
  EXPECT_EQ(chosen[3], 0);
  // 2/3 + 1/9 take pawn 1; each yard pawn 1/9.
  EXPECT_NEAR(chosen[1], kDraws * 7 / 9, kDraws / 20);
  // About 333 of 3000 draws, give or take 150; pawn 1 should get about 2333.
  EXPECT_NEAR(chosen[0], kDraws / 9, kDraws / 20);
  EXPECT_NEAR(chosen[2], kDraws / 9, kDraws / 20);
}

TEST(BotChoice, WithEveryMovablePawnInTheYardTheBestIsTheFirst) {
  // Pawn 0 is home, so 1 is the first that can move. It should get about 700 of the 900 draws, the
  // other two about 100 each.
  const GameState state = rolled(table(Variant::classic, 4, {{0, 0, 56}}), 6).state;
  Random random(3);
  std::array<int, kPawnsPerSeat> chosen{};
  for (int i = 0; i < 900; ++i) ++chosen[static_cast<std::size_t>(Bot::choose(state, random))];
  EXPECT_EQ(chosen[0], 0);
  EXPECT_GT(chosen[1], chosen[2] + chosen[3]);
}

TEST(BotChoice, AForcedPawnTakesNoDraw) {
  const GameState state = rolled(table(Variant::classic, 4, {{0, 2, 20}}), 3).state;
  // Two generators with the same seed: if choose had drawn from the first, their next numbers
  // would no longer agree.
  Random random(11), untouched(11);
  EXPECT_EQ(Bot::choose(state, random), 2);
  EXPECT_EQ(random.next(), untouched.next());
  // Nothing has been rolled here, so there is no pawn to choose and the answer is -1.
  EXPECT_EQ(Bot::choose(table(Variant::classic, 4), random), -1);
}

TEST(BotDelayList, DrawsAHundredWaitsInTheTurnsRangeAndTakesThemInTurn) {
  Random random(5);
  const BotDelays delays = BotDelays::draw(20, random);
  ASSERT_EQ(delays.seconds().size(), 100u);
  for (const float wait : delays.seconds()) {
    EXPECT_GE(wait, 2.0f);
    EXPECT_LE(wait, 2.5f);
  }
  int counter = 0;
  // The counter moves on before the list is read, so a counter of 0 gives the wait at index 1, and
  // 99 wraps round to index 0.
  EXPECT_EQ(delays.next(counter), delays.seconds()[1]);
  EXPECT_EQ(counter, 1);
  counter = 99;
  EXPECT_EQ(delays.next(counter), delays.seconds()[0]);
}

TEST(BotDelayList, AnEmptyListWaitsTheShortestDrawnWait) {
  const BotDelays none({}, 20);
  int counter = 0;
  // With no entries to read, the wait falls back to the lower end of the range for 20.
  EXPECT_EQ(none.next(counter), 2.0f);
  EXPECT_EQ(BotDelays::shortest(10), 1.5f);
}

}  // namespace
}  // namespace rules::contest::test
