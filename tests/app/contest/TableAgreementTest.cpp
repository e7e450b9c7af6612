// A table played through the real scene on the virtual clock and a frameless game from the same
// seed play the same game: the bots draw from the table's seed in the same order.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/ContestTableGame.h"
#include "rules/contest/Simulation.h"
#include "tests/support/TestApp.h"

namespace {

using rules::contest::Variant;

struct Table {
  Variant variant;
  int seats;
  std::uint64_t seed;
};

class TableAgreement : public ::testing::TestWithParam<Table> {};

// Both runs get the same variant, seat count and seed, and nothing else is shared between them.
// Ranking and turn count show where two games part in a readable way, and the state hash covers
// the final position.
TEST_P(TableAgreement, SceneAndFramelessGameEndAlike) {
  const Table table = GetParam();
  const auto frameless = rules::contest::Simulation::play(
      {.variant = table.variant, .seatCount = table.seats, .seed = table.seed});
  // Each result must have succeeded before its value is read below.
  ASSERT_TRUE(frameless.ok());
  const auto played = app::play_contest_game({.variant = table.variant, .seats = table.seats, .seed = table.seed},
                                             testing_support::fresh_folder_for_this_test());
  ASSERT_TRUE(played.ok()) << played.failure().message;
  EXPECT_TRUE(played.value().finished);
  EXPECT_EQ(played.value().ranking, frameless.value().finishing());
  EXPECT_EQ(played.value().turns, frameless.value().turnCount);
  EXPECT_EQ(played.value().hash, frameless.value().hash());
}

// Each variant is played with two and with four seats, every row from a seed of its own.
INSTANTIATE_TEST_SUITE_P(EveryVariantAndSeatCount, TableAgreement,
                         ::testing::Values(Table{Variant::classic, 2, 3}, Table{Variant::classic, 4, 4},
                                           Table{Variant::master, 2, 5}, Table{Variant::master, 4, 6},
                                           Table{Variant::quick, 2, 7}, Table{Variant::quick, 4, 8}),
                         [](const auto& table) {
                           // Test names must be unique within a suite. The seed is not part of the
                           // name, so a second row with the same variant and seat count would
                           // clash.
                           return fmt::format("variant{}_{}seats", static_cast<int>(table.param.variant), table.param.seats);
                         });

// Only the seat count is given, so the refusal comes from that and not from an unusual variant or
// seed.
TEST(ContestTableGame, RefusesATableOfThreeSeats) {
  EXPECT_FALSE(app::play_contest_game({.seats = 3}, testing_support::fresh_folder_for_this_test()).ok());
}

}  // namespace
