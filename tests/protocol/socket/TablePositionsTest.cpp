// Moves and whole positions as the table messages name them: what one end writes the other reads
// back to the same move and the same position, seated as that end seats the members, and a
// description that cannot be a position is refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/Random.h"
#include "protocol/socket/Message.h"
#include "protocol/socket/TablePositions.h"
#include "rules/socket/ComputerPlayer.h"

namespace {

using protocol::socket::ClientMove;
using protocol::socket::MoveStatus;
using protocol::socket::TablePositions;
using rules::socket::GameState;
using rules::socket::Variant;

// A member's index here is its seat as the server seats the table, so a table of two is ann at 0
// and bob at 1. Four names are enough because no case seats more than four; a larger table would
// index past the end in turned.
const std::vector<std::string> kNames{"ann", "bob", "cid", "dee"};

// A game played `rolls` rolls on from the start with dice given as a server gives them, every
// move the automatic choice; it stops where a roll is awaited.
GameState played(Variant variant, int seats, int rolls, std::uint64_t seed) {
  GameState state = GameState::create(variant, seats, 0).value();
  ludo::Random random(seed);
  for (int i = 0; i < rolls && state.phase != rules::socket::Phase::over; ++i) {
    // The roll and the move go to a copy. When they win the game the copy is dropped, state stays
    // at the position before that roll, and the next pass rolls again from there, so a dropped
    // roll still counts towards `rolls`.
    GameState next = state;
    const auto roll = rules::socket::Rules::rollInPlace(next, random.between(1, 6));
    EXPECT_TRUE(roll);
    // When there is no move to choose, the position after the roll alone is what gets carried on.
    if (const auto move = rules::socket::ComputerPlayer::choose(next)) {
      EXPECT_TRUE(rules::socket::Rules::applyInPlace(next, *move));
    }
    // A won game is no position to put back.
    if (next.phase != rules::socket::Phase::over) state = next;
  }
  return state;
}

// The seat of a member on a device where the member named `names[first]` sits at seat 0.
protocol::socket::SeatOfMember turned(int seats, int first) {
  // The closure copies seats and first, so it stays valid after turned returns. With four seats
  // and first = 1, bob comes out at (1 - 1 + 4) % 4 = 0 and ann at (0 - 1 + 4) % 4 = 3; adding
  // seats keeps the remainder from going negative.
  return [seats, first](const std::string& name) -> std::optional<int> {
    for (int s = 0; s < seats; ++s)
      if (kNames[static_cast<std::size_t>(s)] == name) return (s - first + seats) % seats;
    // A name outside the first `seats` entries has no seat. The cases that put "zed" in a
    // description depend on this answer.
    return std::nullopt;
  };
}

struct PositionCase {
  Variant variant;
  int seats;
  int rolls;
};

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

// The position is described once, taken through the payload text, and then read once per possible
// seating. Member s of the server's seating must turn up at seat (s - first + seats) % seats with
// the same state.
TEST_P(PositionTest, APositionReadsBackAsItWasOnEveryDeviceWhateverItsSeating) {
  const PositionCase c = GetParam();
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const GameState state = played(c.variant, c.seats, c.rolls, seed);
    const std::vector<std::string> names(kNames.begin(), kNames.begin() + c.seats);
    // Through the wire as the server sends it.
    const auto payload = protocol::socket::to_payload(TablePositions::describe(state, names));
    const auto message = protocol::socket::read<protocol::socket::TableStateResult>(payload);
    // The loop below dereferences message, so a failed read has to end the test here.
    ASSERT_TRUE(message) << message.error();
    for (int first = 0; first < c.seats; ++first) {
      const auto read = TablePositions::read(*message, c.variant, c.seats, turned(c.seats, first));
      ASSERT_TRUE(read) << read.error();
      // The turn is a seat number and turns with the seating: turn 0 read with first = 1 at four
      // seats becomes 3. The turn count has no seat in it and must come back unchanged.
      EXPECT_EQ(read->turn, (state.turn - first + c.seats) % c.seats);
      EXPECT_EQ(read->turnCount, state.turnCount);
      for (int s = 0; s < c.seats; ++s) {
        const auto& here = read->seat((s - first + c.seats) % c.seats);
        const auto& there = state.seat(s);
        for (std::size_t p = 0; p < here.pawns.size(); ++p) {
          // A device seated otherwise plays another panel: the same route index, another square.
          const auto& a = here.pawns[p];
          const auto& b = there.pawns[p];
          EXPECT_EQ(std::tie(a.place, a.index, a.extraLaps, a.homeOpen, a.arrival),
                    std::tie(b.place, b.index, b.extraLaps, b.homeOpen, b.arrival))
              << "member " << s << " pawn " << p;
        }
        // These are compared without turning them by first, so their values must mean the same
        // whichever seat the member has on this device.
        EXPECT_EQ(here.yard, there.yard);
        EXPECT_EQ(here.board, there.board);
        EXPECT_EQ(here.captureMark, there.captureMark);
        EXPECT_EQ(here.capturedOpponent, there.capturedOpponent);
        EXPECT_EQ(here.capturedMine, there.capturedMine);
      }
      if (first == 0) {
        // Seated as the server seats them it is the same position; only the clock that stamps
        // arrivals may stand lower, at the latest arrival still on the board.
        GameState same = read.value();
        EXPECT_LE(same.arrivalClock, state.arrivalClock);
        // With the clock evened out, the whole-state comparison below covers everything else,
        // including fields the loop above does not look at.
        same.arrivalClock = state.arrivalClock;
        EXPECT_EQ(same, state);
      }
    }
  }
}

// Zero rolls is the untouched start; the longer games bring pawns out and around in three
// variants, with two and four seats.
INSTANTIATE_TEST_SUITE_P(Tables, PositionTest,
                         ::testing::Values(PositionCase{Variant::classic, 2, 0}, PositionCase{Variant::classic, 2, 120},
                                           PositionCase{Variant::quick, 4, 90}, PositionCase{Variant::arrow, 4, 150},
                                           PositionCase{Variant::classic, 4, 400}));

TEST(AnnouncedMoves, EveryOpenMoveIsNamedAndResolvedBackToItself) {
  // Counts the moves checked. Without it the test would pass even if legalMoves came back empty
  // for each roll.
  int named = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    GameState state = played(Variant::classic, 4, 60 + static_cast<int>(seed) * 7, seed);
    for (int value = 1; value <= 6; ++value) {
      // Each die value is rolled on a fresh copy, so the six rolls are alternatives from one
      // position and not a sequence.
      GameState rolled = state;
      ASSERT_TRUE(rules::socket::Rules::rollInPlace(rolled, value));
      for (const auto& move : rules::socket::Rules::legalMoves(rolled)) {
        const ClientMove name = TablePositions::name_move(rolled, move);
        const auto back = TablePositions::resolve_move(rolled, move.seat, name);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, move);
        // The comparison works in both directions: leaving the yard must be named startMove, and
        // no other kind of move may be.
        EXPECT_EQ(name.status == MoveStatus::startMove, move.kind == rules::socket::MoveKind::leaveYard);
        ++named;
      }
    }
  }
  // Eight seeds with six values make 48 rolled positions, so this asks for slightly more than one
  // open move per roll on average.
  EXPECT_GT(named, 50);
}

// The number in a name counts among the pawns in the same situation and is not the pawn's own
// number. Pawn 1 is on the route, so pawns 0, 2 and 3 are in the yard as 0, 1 and 2. That is why
// startMove 2 resolves and startMove 3 does not, although pawn 3 is in the yard.
TEST(AnnouncedMoves, ANameOfNoPawnOrOfAnotherSeatsTurnIsRefused) {
  GameState state = GameState::create(Variant::classic, 2, 0).value();
  ASSERT_TRUE(state.placePawn(0, 1, 52));
  ASSERT_TRUE(rules::socket::Rules::rollInPlace(state, 6));
  EXPECT_TRUE(TablePositions::resolve_move(state, 0, {MoveStatus::startMove, 2}));
  EXPECT_FALSE(TablePositions::resolve_move(state, 0, {MoveStatus::startMove, 3}));
  EXPECT_FALSE(TablePositions::resolve_move(state, 0, {MoveStatus::startMove, -1}));
  EXPECT_FALSE(TablePositions::resolve_move(state, 0, {MoveStatus::pathMove, 0})) << "52 + 6 walks past the end";
  // There is a single pawn on the route, so number 1 names nobody.
  EXPECT_FALSE(TablePositions::resolve_move(state, 0, {MoveStatus::pathMove, 1}));
  // The roll belongs to seat 0, so a name that would be fine for a yard pawn is still refused for
  // seat 1.
  EXPECT_FALSE(TablePositions::resolve_move(state, 1, {MoveStatus::startMove, 0}));
  EXPECT_FALSE(TablePositions::read_status("jump"));
  EXPECT_EQ(TablePositions::read_status(protocol::socket::kPathMove).value(), MoveStatus::pathMove);
}

TEST(TurnStages, EachStageReadsBackByItsNameAndNoOtherNameIsAStage) {
  using protocol::socket::TurnStage;
  for (const TurnStage stage : {TurnStage::starting, TurnStage::roll, TurnStage::move, TurnStage::handBack}) {
    const auto read = TablePositions::read_stage(TablePositions::stage_name(stage));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, stage);
  }
  // The round trip above would still pass if the name changed in both directions at once, so one
  // name is pinned to its literal text.
  EXPECT_STREQ(TablePositions::stage_name(TurnStage::handBack), "handback");
  EXPECT_FALSE(TablePositions::read_stage("Roll"));
  EXPECT_FALSE(TablePositions::read_stage(""));
}

// One way to spoil a good description. spoil is a plain function pointer, so the lambdas given for
// it cannot capture; name becomes part of the test's name and must be unique and made of letters
// and digits.
struct BadCase {
  const char* name;
  void (*spoil)(protocol::socket::TableStateResult&);
};

class BadPositionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPositionTest, IsRefused) {
  GameState state = GameState::create(Variant::classic, 2, 1).value();
  // The cases rely on this layout: seat 0 has pawn 0 on the route and pawns 1 to 3 in the yard,
  // and seat 1 has pawn 3 on the route at 20.
  ASSERT_TRUE(state.placePawn(0, 0, 12));
  ASSERT_TRUE(state.placePawn(1, 3, 20));
  auto message = TablePositions::describe(state, {"ann", "bob"});
  // The description must be readable before it is spoiled; otherwise a refusal below would prove
  // nothing about the spoiled field.
  ASSERT_TRUE(TablePositions::read(message, Variant::classic, 2, turned(2, 0)));
  GetParam().spoil(message);
  const auto read = TablePositions::read(message, Variant::classic, 2, turned(2, 0));
  EXPECT_FALSE(read);
}

// Each lambda breaks one rule and leaves the rest of the message good. The route ends at 56: a
// pawn still on the board there contradicts itself, and so does a finished pawn at 20. Copying
// pawn 0 over pawn 1 gives two pawns the same order on the board.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, BadPositionTest,
    ::testing::Values(
        BadCase{"UnknownMember", [](auto& m) { m.seats[1].username = "zed"; }},
        BadCase{"MemberTwice", [](auto& m) { m.seats[1].username = "ann"; }},
        BadCase{"SeatLeftOut", [](auto& m) { m.seats.pop_back(); }},
        BadCase{"UnknownTurnHolder", [](auto& m) { m.turnuser = "zed"; }},
        BadCase{"ThreePawns", [](auto& m) { m.seats[0].pawns.pop_back(); }},
        BadCase{"NoSuchPlace", [](auto& m) { m.seats[0].pawns[1].place = "moon"; }},
        BadCase{"GapInTheYard", [](auto& m) { m.seats[0].pawns[1].order = 5; }},
        BadCase{"TwoFirstOnTheBoard", [](auto& m) { m.seats[0].pawns[1] = m.seats[0].pawns[0]; }},
        BadCase{"PastTheEndOfTheRoute", [](auto& m) { m.seats[1].pawns[3].path = 500; }},
        BadCase{"FinishedShortOfHome", [](auto& m) { m.seats[1].pawns[3].place = protocol::socket::kFinished; }},
        BadCase{"OnTheBoardAtHome", [](auto& m) { m.seats[1].pawns[3].path = 56; }},
        BadCase{"LapsOutsideQuick", [](auto& m) { m.seats[1].pawns[3].laps = 1; }},
        BadCase{"MarkNeitherTrueNorFalse", [](auto& m) { m.seats[0].capture = "yes"; }},
        BadCase{"NegativeCount", [](auto& m) { m.seats[0].captured_mine = -1; }},
        BadCase{"NegativeRolls", [](auto& m) { m.turns = -2; }}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

}  // namespace
