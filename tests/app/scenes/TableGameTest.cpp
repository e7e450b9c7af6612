/*
 * Plays whole table games from a seed and judges them by their ranking, turn count and hash. The
 * parameterised test sets each game beside the rules simulation given the same seats, variant and
 * seed, while the replay tests set the table beside itself. Every result is checked for success
 * before its fields are read.
 */
#include <gtest/gtest.h>

#include "app/TableGame.h"
#include "rules/socket/Simulation.h"
#include "tests/support/TestApp.h"

namespace {

using offlineplay::GameMode;

struct BoardCase {
  int seats;
  GameMode variant;
};

class TableGameTest : public ::testing::TestWithParam<BoardCase> {};

// Every seat automatic, the table makes the same choices from the same draws as the rules'
// own simulation, so the two games must end alike.
TEST_P(TableGameTest, GamesFinishAndAgreeWithTheRulesSimulation) {
  const auto folder = testing_support::fresh_folder("table-game");
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    const auto played = app::play_table_game({.seats = GetParam().seats, .variant = GetParam().variant, .seed = seed}, folder);
    ASSERT_TRUE(played) << played.error();
    EXPECT_TRUE(played->finished) << "seed " << seed << " stuck after " << played->turns << " turns";
    // The cast carries only the number across, so both enums must give the same variant the same
    // value, or the two sides play different rules.
    const auto simulated = rules::socket::Simulation::play(
        {.variant = static_cast<rules::socket::Variant>(GetParam().variant), .seatCount = GetParam().seats, .seed = seed});
    ASSERT_TRUE(simulated);
    EXPECT_EQ(played->ranking, simulated->ranking) << "seed " << seed;
    EXPECT_EQ(played->turns, simulated->turns) << "seed " << seed;
    EXPECT_EQ(played->hash, simulated->hash) << "seed " << seed;
  }
}

// Seat counts 2 to 6 each appear, with 6 twice, and each variant is played on two boards.
INSTANTIATE_TEST_SUITE_P(Boards, TableGameTest,
                         ::testing::Values(BoardCase{2, GameMode::classic}, BoardCase{4, GameMode::quick},
                                           BoardCase{3, GameMode::arrow}, BoardCase{6, GameMode::classic},
                                           BoardCase{5, GameMode::quick}, BoardCase{6, GameMode::arrow}));

TEST(TableGameReplay, TheSameSeedPlaysTheSameGame) {
  const auto folder = testing_support::fresh_folder("table-replay");
  const app::TableGameConfig config{.seats = 4, .variant = GameMode::arrow, .seed = 77};
  const auto first = app::play_table_game(config, folder);
  // Reuses the first run's folder, so whatever that run left there must not alter the game.
  const auto second = app::play_table_game(config, folder);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->finished);
  EXPECT_EQ(first->hash, second->hash);
  EXPECT_EQ(first->ranking, second->ranking);
  const auto other = app::play_table_game({.seats = 4, .variant = GameMode::arrow, .seed = 78}, folder);
  ASSERT_TRUE(other);
  EXPECT_NE(first->hash, other->hash);
}

TEST(TableGameReplay, BadSeatCountsAreRefused) {
  // One below and one above the 2 to 6 seats played by the boards.
  for (int seats : {1, 7}) EXPECT_FALSE(app::play_table_game({.seats = seats}, testing_support::fresh_folder("table-bad")));
}

}  // namespace
