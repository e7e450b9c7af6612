// Whole games with every seat a bot: each ends, the same seed plays the same game, the
// finishing order is sound, and the state stays sound at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Fixture.h"
#include "rules/contest/Bot.h"
#include "rules/contest/Simulation.h"

namespace rules::contest::test {
namespace {

#ifdef LUDO_RULES_SHORT_SIMULATIONS
constexpr int kGames = 60;
#else
constexpr int kGames = 300;
#endif

struct TableKind {
  Variant variant;
  int seats;
};

void PrintTo(const TableKind& kind, std::ostream* out) {
  *out << static_cast<int>(kind.variant) << "/" << kind.seats;
}

std::string kindName(const ::testing::TestParamInfo<TableKind>& info) {
  static const char* names[] = {"Classic", "Master", "Quick"};
  return names[static_cast<int>(info.param.variant)] + std::to_string(info.param.seats);
}

// Pawns stand where the occupancy says, pairs point at each other on one square, and the
// counts of pawns home and places agree.
void expectSound(const GameState& state) {
  std::array<std::uint8_t, Board::kSquares> counted{};
  for (int s = 0; s < state.seatCount; ++s) {
    const SeatState& seat = state.seat(s);
    int home = 0;
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = seat.pawns[static_cast<std::size_t>(p)];
      if (pawn.onBoard()) ++counted[state.squareOf(s, pawn.position)];
      home += pawn.home() ? 1 : 0;
      if (!pawn.inPair()) continue;
      const PawnState& partner = seat.pawns[static_cast<std::size_t>(pawn.partner)];
      ASSERT_EQ(partner.partner, p);
      ASSERT_NE(partner.leading, pawn.leading);
      ASSERT_EQ(partner.position, pawn.position);
      ASSERT_FALSE(state.board().isProtected(state.squareOf(s, pawn.position)));
    }
    ASSERT_EQ(home, seat.finishedPawns);
    if (state.homeLocked(s)) {
      for (const PawnState& pawn : seat.pawns) ASSERT_LE(pawn.position, Board::kRouteLength - 7);
    }
  }
  ASSERT_EQ(counted, state.occupancy);
}

class EveryTable : public ::testing::TestWithParam<TableKind> {};

TEST_P(EveryTable, GamesEndWithEverySeatPlacedOnce) {
  const TableKind kind = GetParam();
  for (int game = 0; game < kGames; ++game) {
    const auto seed = static_cast<std::uint64_t>(game);
    const auto result = Simulation::play({kind.variant, kind.seats, seed, game % kind.seats});
    ASSERT_TRUE(result) << result.error();
    ASSERT_EQ(result->phase, Phase::over);
    ASSERT_LE(result->turnCount, kRollLimit);
    std::vector<int> seats = result->finishing();
    std::sort(seats.begin(), seats.end());
    std::vector<int> expected(static_cast<std::size_t>(kind.seats));
    for (int s = 0; s < kind.seats; ++s) expected[static_cast<std::size_t>(s)] = s;
    ASSERT_EQ(seats, expected) << "seed " << seed;
  }
}

TEST_P(EveryTable, TheSameSeedPlaysTheSameGame) {
  const TableKind kind = GetParam();
  std::set<std::uint64_t> hashes;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    const auto first = Simulation::play({kind.variant, kind.seats, seed});
    const auto again = Simulation::play({kind.variant, kind.seats, seed});
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->hash(), again->hash());
    EXPECT_EQ(first.value(), again.value());
    hashes.insert(first->hash());
  }
  EXPECT_GT(hashes.size(), 15u) << "different seeds play different games";
}

// The same game step by step through the checked steps: the state stays sound, the winner
// has what its variant asks for, and the final hash is the simulation's.
TEST_P(EveryTable, CheckedStepsPlayTheSimulatedGameSoundly) {
  const TableKind kind = GetParam();
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    GameState state = table(kind.variant, kind.seats);
    Random random(seed);
    bool frozen = false;  // ended by a frozen table or the roll limit
    while (state.phase != Phase::over) {
      const auto roll = Rules::rollInPlace(state, Bot::roll(state, random));
      ASSERT_TRUE(roll);
      frozen = roll->turn.gameOver;  // a roll never brings a pawn home
      ASSERT_NO_FATAL_FAILURE(expectSound(state));
      if (state.phase != Phase::awaitingMove) continue;
      const auto move = Rules::moveInPlace(state, Bot::choose(state, random));
      ASSERT_TRUE(move);
      frozen = move->turn.gameOver && !move->seatFinished;
      ASSERT_NO_FATAL_FAILURE(expectSound(state));
    }
    // A table that froze places its seats by progress; otherwise the winner got there.
    const int winner = state.finishing().front();
    if (!frozen) {
      EXPECT_EQ(state.seat(winner).finishedPawns,
                kind.variant == Variant::quick ? 1 : kPawnsPerSeat);
    }
    EXPECT_EQ(state.hash(), Simulation::play({kind.variant, kind.seats, seed})->hash());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EveryTable,
    ::testing::Values(TableKind{Variant::classic, 2}, TableKind{Variant::classic, 4},
                      TableKind{Variant::master, 2}, TableKind{Variant::master, 4},
                      TableKind{Variant::quick, 2}, TableKind{Variant::quick, 4}),
    kindName);

}  // namespace
}  // namespace rules::contest::test
