// Whole automatic games: determinism, every table finishing, and the state staying sound at
// every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "TableSetup.h"
#include "rules/socket/ComputerPlayer.h"
#include "rules/socket/Simulation.h"
#include "rules/socket/Turns.h"

namespace rules::socket::test {
namespace {

#ifdef LUDO_RULES_SHORT_SIMULATIONS
constexpr int kGamesPerTable = 150;
#else
constexpr int kGamesPerTable = 500;
#endif
// A cap on the turns of one game, so that a game that never ends shows up as unfinished instead of
// hanging the run.
constexpr std::uint32_t kTurnBound = 20000;

struct Table {
  Variant variant;
  int seats;
};

void PrintTo(const Table& table, std::ostream* out) {
  *out << static_cast<int>(table.variant) << "/" << table.seats;
}

// Indexes the array with the enum's number, so the names must stay in the order classic 0, quick
// 1, arrow 2. GoogleTest needs unique names of letters, digits and underscores, here for example
// Quick5.
std::string tableName(const ::testing::TestParamInfo<Table>& test) {
  static const char* names[] = {"Classic", "Quick", "Arrow"};
  return names[static_cast<int>(test.param.variant)] + std::to_string(test.param.seats);
}

// The ASSERT macros need a void function, so a failed game is reported with ADD_FAILURE and an
// empty result goes back. Its callers then fail on their own checks as well.
SimulationResult simulate(Table table, std::uint64_t seed) {
  auto result = Simulation::play({table.variant, table.seats, seed, kTurnBound});
  if (!result) ADD_FAILURE() << result.error();
  return result ? result.value() : SimulationResult{};
}

// Every pawn is in exactly one place and stands where its route index says.
void expectSound(const GameState& state) {
  // Each capture is counted once for the seat that made it and once for the seat that suffered it,
  // so over the table both sums must be equal.
  int capturedBy = 0, capturedFrom = 0;
  for (int s = 0; s < state.seatCount; ++s) {
    const SeatState& seat = state.seat(s);
    capturedBy += seat.capturedOpponent;
    capturedFrom += seat.capturedMine;
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = seat.pawns[static_cast<std::size_t>(p)];
      ASSERT_EQ(seat.yard.contains(p), pawn.place == PawnPlace::yard) << s << "/" << p;
      ASSERT_EQ(seat.board.contains(p), pawn.place == PawnPlace::board) << s << "/" << p;
      if (pawn.place == PawnPlace::yard) {
        // Being in the yard means equal to a default pawn; a leftover lap or open home stretch
        // would carry over into its next trip.
        ASSERT_EQ(pawn, PawnState{});
        continue;
      }
      const std::uint32_t length = state.routeLength(s, pawn);
      ASSERT_LT(pawn.index, length);
      ASSERT_EQ(pawn.square, state.squareAt(s, pawn, pawn.index));
      // The last index alone does not mean home. A quick pawn on 50 with a route of 51 squares is
      // also at the end of its route, but that square is not final.
      const bool home = pawn.index + 1 == length && state.board().squares[pawn.square].isFinal;
      ASSERT_EQ(home, pawn.place == PawnPlace::finished) << s << "/" << p;
      if (state.variant == Variant::quick) {
        // Only the mark can open the home stretch, and since the mark stays for the rest of the
        // game, the two may be compared at any step.
        ASSERT_TRUE(!pawn.homeOpen || seat.captureMark);
      }
    }
  }
  ASSERT_EQ(capturedBy, capturedFrom);
  // What each phase promises: no die is kept while a roll is awaited, a move is awaited only if
  // one exists, and a finished game has ranked every seat.
  switch (state.phase) {
    case Phase::awaitingRoll: ASSERT_EQ(state.die, 0); break;
    case Phase::awaitingMove: ASSERT_FALSE(Rules::legalMoves(state).empty()); break;
    case Phase::over: ASSERT_EQ(state.rankingCount, state.seatCount); break;
  }
}

class EveryTable : public ::testing::TestWithParam<Table> {};

TEST_P(EveryTable, GamesFinishWithTheWinnerFirstAndTheRestBySeatIndex) {
  const Table table = GetParam();
  std::uint32_t longest = 0;
  std::set<int> winners;
  for (int game = 0; game < kGamesPerTable; ++game) {
    const SimulationResult result = simulate(table, static_cast<std::uint64_t>(game));
    ASSERT_TRUE(result.finished) << "seed " << game << " after " << result.turns;
    ASSERT_EQ(result.ranking.size(), static_cast<std::size_t>(table.seats));
    // Skipping the winner relies on the size check above, which stops the test before an empty
    // ranking could be read.
    std::vector<int> rest(result.ranking.begin() + 1, result.ranking.end());
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
    std::vector<int> seats = result.ranking;
    std::sort(seats.begin(), seats.end());
    std::vector<int> expected(static_cast<std::size_t>(table.seats));
    std::iota(expected.begin(), expected.end(), 0);
    ASSERT_EQ(seats, expected);
    winners.insert(result.ranking.front());
    longest = std::max(longest, result.turns);
  }
  // The seeds are fixed, so this outcome repeats from run to run. It needs enough games per table
  // for every seat to win at least once.
  EXPECT_EQ(winners.size(), static_cast<std::size_t>(table.seats)) << "some seat never wins";
  RecordProperty("longest_game_turns", static_cast<int>(longest));
}

TEST_P(EveryTable, EveryStepKeepsTheStateSoundAndMatchesTheSimulation) {
  const Table table = GetParam();
  // Runs a twenty-fifth of the games, 20 seeds for 500 or 6 for 150, because the whole state is
  // checked after every roll and every move.
  for (std::uint64_t seed = 1000; seed < 1000 + kGamesPerTable / 25; ++seed) {
    // The same game again through the copying steps, checked after every one of them.
    Random random(seed);
    // The first seat comes from the same generator as the dice and is drawn before them. Any other
    // order of draws would give a different game from the simulation's, and the hashes at the end
    // would not match.
    GameState state = newGame(table.variant, table.seats, Turns::firstSeat(table.seats, random));
    while (state.phase != Phase::over && state.turnCount < kTurnBound) {
      auto roll = Rules::roll(state, random);
      ASSERT_TRUE(roll.ok()) << roll.error();
      state = roll->state;
      expectSound(state);
      // The roll has already passed the turn on, so there is no move to choose and the next seat
      // rolls.
      if (roll->events.handedBack) continue;
      const auto choice = ComputerPlayer::choose(state);
      ASSERT_TRUE(choice);
      ASSERT_TRUE(Rules::legalMoves(state).contains(*choice));
      // A forced move is optional, but when there is one it must be the move automatic play would
      // pick, or a seat would play differently depending on which of the two is asked.
      if (const auto forced = ComputerPlayer::forcedMove(state)) {
        EXPECT_EQ(*forced, *choice);
      }
      auto move = Rules::apply(state, *choice);
      ASSERT_TRUE(move.ok()) << move.error();
      state = move->state;
      expectSound(state);
      if (move->events.winner) {
        const SeatState& winner = state.seat(*move->events.winner);
        int home = 0;
        for (const PawnState& pawn : winner.pawns) home += pawn.place == PawnPlace::finished;
        // Quick ends with the first pawn home and the other variants with the fourth, so a win
        // declared too early or too late shows in this count.
        EXPECT_EQ(home, table.variant == Variant::quick ? 1 : 4);
      }
    }
    // Compares the copying steps used here with the simulation's own run from the same seed; equal
    // hashes mean that both ended in the same state.
    EXPECT_EQ(state.hash(), simulate(table, seed).hash) << "seed " << seed;
  }
}

TEST_P(EveryTable, TheSameSeedReplaysTheSameGameAndOtherSeedsDiffer) {
  std::set<std::uint64_t> hashes;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    const SimulationResult first = simulate(GetParam(), seed);
    const SimulationResult again = simulate(GetParam(), seed);
    EXPECT_EQ(first.hash, again.hash);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.ranking, again.ranking);
    hashes.insert(first.hash);
  }
  // Forty different hashes show that the seed really reaches the game; a seed that was ignored
  // would leave just one.
  EXPECT_EQ(hashes.size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable,
                         ::testing::Values(Table{Variant::classic, 2}, Table{Variant::classic, 3},
                                           Table{Variant::classic, 4}, Table{Variant::classic, 5},
                                           Table{Variant::classic, 6}, Table{Variant::quick, 2},
                                           Table{Variant::quick, 3}, Table{Variant::quick, 4},
                                           Table{Variant::quick, 5}, Table{Variant::quick, 6},
                                           Table{Variant::arrow, 2}, Table{Variant::arrow, 3},
                                           Table{Variant::arrow, 4}, Table{Variant::arrow, 5},
                                           Table{Variant::arrow, 6}),
                         tableName);

// Reaching the bound is a normal result, not an error: play succeeds with finished unset, no
// ranking and exactly the 10 turns allowed. A table of seven seats is an error instead.
TEST(Simulation, GivesUpAtTheTurnBoundAndRefusesImpossibleTables) {
  const auto cut = Simulation::play({Variant::classic, 4, 3, 10});
  ASSERT_TRUE(cut.ok());
  EXPECT_FALSE(cut->finished);
  EXPECT_TRUE(cut->ranking.empty());
  EXPECT_EQ(cut->turns, 10u);
  EXPECT_FALSE(Simulation::play({Variant::classic, 7, 3, 10}).ok());
}

}  // namespace
}  // namespace rules::socket::test
