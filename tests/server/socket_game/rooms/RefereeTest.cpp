// The referee without sockets: who may roll and move, what it refuses, how copies of a hand-back
// turn into one next turn, departures, and whole games checked against every device's own board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScriptedDice.h"
#include "SeededDice.h"
#include "rules/socket/ComputerPlayer.h"
#include "server/socket_game/rooms/Referee.h"

namespace {

using socket_game::ClientMove;
using socket_game::MoveStatus;
using socket_game::Referee;
using socket_game::TableStage;

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one.
Referee table(int seats, rules::socket::Variant variant = rules::socket::Variant::classic) {
  auto referee = Referee::create(variant, seats);
  EXPECT_TRUE(referee) << referee.error();
  return std::move(referee.value());
}

// Every active seat's device hands the turn back.
void all_hand_back(Referee& referee, int reported) {
  // Seats that left are skipped, since the referee refuses their copies. The assertion tests that
  // each copy was accepted, not the bool inside the result, which is true only for the copy that
  // completes the set.
  for (int seat = 0; seat < referee.seat_count(); ++seat)
    if (referee.active(seat)) {
      ASSERT_TRUE(referee.hand_back(seat, reported));
    }
}

TEST(RefereeTest, TablesHaveTwoFourOrSixSeats) {
  for (const int seats : {1, 3, 5, 7}) EXPECT_FALSE(Referee::create(rules::socket::Variant::classic, seats)) << seats;
  for (const int seats : {2, 4, 6}) EXPECT_TRUE(Referee::create(rules::socket::Variant::arrow, seats)) << seats;
}

TEST(RefereeTest, FirstTurnIsDrawnAmongTheSeatsStillThereAndOnlyItsDieMayBeRolled) {
  Referee referee = table(4);
  rooms_test::ScriptedDice dice;
  EXPECT_EQ(referee.leave(1), Referee::AfterLeave::nothing);
  // Seat 1 is gone, so the draw is among three seats and index 1 picks seat 2.
  dice.script({1});  // the second of seats 0, 2, 3
  dice.dice({3});
  const auto turn = referee.give_turn(dice);
  ASSERT_TRUE(turn) << turn.error();
  EXPECT_EQ(turn->seat, 2);
  EXPECT_EQ(turn->die, 3);
  // The first draw ranges over the three seats left and the second over the six faces of the die.
  EXPECT_EQ(dice.bounds(), (std::vector<std::uint32_t>{3, 6}));

  struct Case {
    int seat;
    int value;
    bool accepted;
  };
  // The order matters: the wrong seat and the wrong value must leave the roll open for the right
  // one, and the repeat is refused because the turn has been rolled already.
  for (const Case c : {Case{0, 3, false}, Case{2, 4, false}, Case{2, 3, true}, Case{2, 3, false}}) {
    const auto rolled = referee.roll(c.seat, c.value);
    EXPECT_EQ(rolled.ok(), c.accepted) << "seat " << c.seat << " die " << c.value;
  }
  // A 3 with every pawn in the yard moves nothing: the turn is handed back at once.
  EXPECT_EQ(referee.stage(), TableStage::handingBack);
}

TEST(RefereeTest, AMoveTheDieDoesNotAllowIsRefusedAndChangesNothing) {
  struct Case {
    int die;
    ClientMove move;
    bool accepted;
  };
  // The number is a position in the seat's own yard or board list, so with four pawns in the yard
  // the valid start moves are 0 to 3.
  const std::vector<Case> cases = {
      {6, {MoveStatus::startMove, 4}, false},  // no fifth yard pawn
      {6, {MoveStatus::startMove, -1}, false},
      {6, {MoveStatus::pathMove, 0}, false},  // nothing on the board yet
      {6, {MoveStatus::startMove, 2}, true},  // the third yard pawn comes out
  };
  for (const Case& c : cases) {
    // Each case gets a new table, because an accepted move would change the start for the next
    // one.
    Referee referee = table(2);
    rooms_test::ScriptedDice dice;
    dice.script({0});
    dice.dice({c.die});
    ASSERT_TRUE(referee.give_turn(dice));
    ASSERT_TRUE(referee.roll(0, c.die));
    // The hash stands for the whole game state, so a refused move that altered anything would
    // show.
    const std::uint64_t before = referee.state().hash();
    const auto moved = referee.move(0, c.move);
    EXPECT_EQ(moved.ok(), c.accepted) << "path " << c.move.path;
    if (!c.accepted) {
      EXPECT_EQ(referee.state().hash(), before);
      EXPECT_EQ(referee.stage(), TableStage::awaitingMove);
      EXPECT_FALSE(referee.move(1, {MoveStatus::startMove, 0})) << "not the holder";
    } else {
      // The yard still lists its pawns in order, so position 2 is pawn 2, now first on the board
      // list.
      EXPECT_EQ(referee.state().seat(0).board[0], 2);
    }
  }
}

TEST(RefereeTest, ASixKeepsTheTurnAndTheNextTurnComesOnceEveryCopyIsIn) {
  Referee referee = table(2);
  rooms_test::ScriptedDice dice;
  dice.script({0});
  // One die for each of the three turns: the 6 that keeps the turn, the 2 that passes it on, and
  // the 4 for seat 1.
  dice.dice({6, 2, 4});
  ASSERT_TRUE(referee.give_turn(dice));
  EXPECT_FALSE(referee.hand_back(0, 6)) << "no hand-back before the turn is played";
  ASSERT_TRUE(referee.roll(0, 6));
  ASSERT_TRUE(referee.move(0, {MoveStatus::startMove, 0}));
  ASSERT_EQ(referee.stage(), TableStage::handingBack);
  // An accepted copy answers false while others are missing and true when it is the last one
  // awaited. A repeat from seat 0 is accepted but does not stand in for seat 1's.
  EXPECT_FALSE(referee.hand_back(0, 6).value());
  EXPECT_FALSE(referee.hand_back(0, 6).value()) << "a second copy from one device counts once";
  EXPECT_TRUE(referee.hand_back(1, 6).value());

  auto turn = referee.give_turn(dice);
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->seat, 0) << "the six keeps the turn";
  EXPECT_FALSE(referee.give_turn(dice)) << "one turn per hand-back";
  ASSERT_TRUE(referee.roll(0, 2));
  ASSERT_TRUE(referee.move(0, {MoveStatus::pathMove, 0}));
  // The pawn came out at index 0, so the 2 takes it to index 2.
  EXPECT_EQ(referee.state().pawn(0, 0).index, 2u);
  all_hand_back(referee, 2);
  turn = referee.give_turn(dice);
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->seat, 1);
  EXPECT_EQ(turn->die, 4);
  EXPECT_FALSE(referee.turn_move()) << "a new turn has no move yet";
}

TEST(RefereeTest, DeparturesPassTheTurnOnAndTheLastSeatLeftWins) {
  Referee referee = table(4);
  rooms_test::ScriptedDice dice;
  dice.script({0});
  ASSERT_TRUE(referee.give_turn(dice));
  EXPECT_EQ(referee.leave(0), Referee::AfterLeave::giveTurn) << "the holder left";
  auto turn = referee.give_turn(dice);
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->seat, 1);
  EXPECT_EQ(referee.leave(2), Referee::AfterLeave::nothing);
  EXPECT_EQ(referee.leave(2), Referee::AfterLeave::nothing) << "leaving twice changes nothing";
  // No dice are scripted in this test, so the roll and the hand-back take the value the turn
  // reports.
  ASSERT_TRUE(referee.roll(1, turn->die));
  all_hand_back(referee, turn->die);
  turn = referee.give_turn(dice);
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->seat, 3) << "seat 2 is skipped";
  // Seats 0 and 2 are already gone, so this departure leaves seat 3 alone and ends the game.
  EXPECT_EQ(referee.leave(1), Referee::AfterLeave::ended);
  EXPECT_EQ(referee.stage(), TableStage::over);
  // The seats left in the order 0, 2, 1; the ranking puts the winner first and then the gone seats
  // in reverse, 1, 2, 0.
  EXPECT_EQ(referee.ranking(), (std::vector<int>{3, 1, 2, 0})) << "the last to go ranks first of the gone";
  EXPECT_EQ(referee.winner(), 3);
}

TEST(RefereeTest, WhenTheAwaitedCopyWasTheLeaversTheTurnGoesOn) {
  Referee referee = table(4);
  rooms_test::ScriptedDice dice;
  dice.script({0});
  dice.dice({1});
  ASSERT_TRUE(referee.give_turn(dice));
  ASSERT_TRUE(referee.roll(0, 1));
  // Three of the four copies are in, and none of them completes the set.
  for (const int seat : {0, 1, 2}) ASSERT_FALSE(referee.hand_back(seat, 1).value());
  // With seat 3 gone nobody is awaited any more, so the departure itself must call for the next
  // turn; no later hand-back would.
  EXPECT_EQ(referee.leave(3), Referee::AfterLeave::giveTurn);
  EXPECT_FALSE(referee.hand_back(3, 1)) << "a gone seat's copy is refused";
}

// How a device announces a move of the rules core: by the pawn's place in its seat's lists.
ClientMove announced(const rules::socket::GameState& state, const rules::socket::Move& move) {
  // The position is valid only for the state before the move, because the move changes the lists;
  // callers announce first and apply afterwards. With a board list of 2, 0 and a move of pawn 0,
  // the answer is path 1.
  const rules::socket::SeatState& seat = state.seat(move.seat);
  const bool leaving = move.kind == rules::socket::MoveKind::leaveYard;
  const rules::socket::PawnOrder& list = leaving ? seat.yard : seat.board;
  for (int i = 0; i < list.size(); ++i)
    if (list[i] == move.pawn) return {leaving ? MoveStatus::startMove : MoveStatus::pathMove, i};
  ADD_FAILURE() << "pawn " << int{move.pawn} << " is in neither list";
  return {};
}

// How the device of member `player` replays an announced move on its own board, where member s
// sits at seat (s - player) mod n.
std::optional<rules::socket::MoveEvents> replay(rules::socket::GameState& view, int seat, ClientMove move) {
  const rules::socket::SeatState& own = view.seat(seat);
  std::optional<rules::socket::Move> chosen;
  // A start move names the pawn directly through the yard list. A path move is turned into the
  // pawn's square, and the rules pick the move from that square, so a wrong square on this board
  // shows up as another move or none.
  if (move.status == MoveStatus::startMove)
    chosen = rules::socket::Move{seat, own.yard[move.path], rules::socket::MoveKind::leaveYard};
  else
    chosen = rules::socket::Rules::squareMove(view, own.pawns[static_cast<std::size_t>(own.board[move.path])].square);
  if (!chosen) return std::nullopt;
  auto events = rules::socket::Rules::applyInPlace(view, *chosen);
  if (!events) return std::nullopt;
  return events.value();
}

// The board pawn of `seat` that stands on a square the holder could move from with the die rolled,
// as its path number; nothing when there is none.
std::optional<int> pawn_beside_a_movable_holder(const rules::socket::GameState& state, int seat) {
  const auto& own = state.seat(seat);
  for (int path = 0; path < own.board.size(); ++path) {
    const auto square = own.pawns[static_cast<std::size_t>(own.board[path])].square;
    const auto tap = rules::socket::Rules::squareMove(state, square);
    // The square is resolved for whoever holds the turn, so a move that comes back with the
    // holder's seat means that the two seats share this square.
    if (tap && tap->seat == state.turn) return path;
  }
  return std::nullopt;
}

// A member who does not hold the turn names its own pawn on a square it shares with one the
// holder could move: the square would resolve to the holder's move, so the seat must be refused
// before the square is looked at.
TEST(RefereeTest, APathMoveOfAnotherSeatOntoASquareItSharesWithTheHolderIsRefused) {
  int tried = 0;
  // Shared squares come up by chance, so games are played from fixed seeds until three have been
  // met. The count is checked between games only, so a game in progress is played on and may add
  // more.
  for (std::uint64_t seed = 1; seed <= 40 && tried < 3; ++seed) {
    Referee referee = table(4);
    rooms_test::SeededDice dice(seed);
    for (int turns = 0; referee.stage() != TableStage::over && turns < 2000; ++turns) {
      const auto turn = referee.give_turn(dice);
      ASSERT_TRUE(turn) << turn.error();
      ASSERT_TRUE(referee.roll(turn->seat, turn->die));
      if (referee.stage() == TableStage::awaitingMove) {
        for (int other = 0; other < referee.seat_count(); ++other) {
          // The holder is skipped, as its own path moves are allowed.
          const auto path = other == turn->seat ? std::nullopt : pawn_beside_a_movable_holder(referee.state(), other);
          if (!path) continue;
          ++tried;
          const std::uint64_t before = referee.state().hash();
          EXPECT_FALSE(referee.move(other, {MoveStatus::pathMove, *path})) << "seed " << seed << " seat " << other;
          EXPECT_EQ(referee.state().hash(), before);
          EXPECT_EQ(referee.stage(), TableStage::awaitingMove);
        }
        // The holder then plays normally, which also shows that the refused attempts left the turn
        // usable.
        const auto choice = rules::socket::ComputerPlayer::choose(referee.state());
        ASSERT_TRUE(choice);
        ASSERT_TRUE(referee.move(turn->seat, announced(referee.state(), *choice)));
      }
      // 0 is not a face of the die, yet the copies must be accepted and the game must go on.
      if (referee.stage() == TableStage::handingBack) all_hand_back(referee, 0);
    }
  }
  // Without this the test would pass if the situation never came up.
  EXPECT_GE(tried, 3) << "no game put two seats' pawns on one square";
}

// The referee plays beside one board per device, each turned so that its own player sits at seat
// 0. Every roll and announced move is repeated on all of them, and the turn, captures, extra turns
// and winner must agree after conversion of the seat numbers.
TEST(RefereeTest, WholeGamesAgreeWithEveryDevicesTurnedBoard) {
  for (const int seats : {2, 4, 6}) {
    int captures = 0;  // over the three games: the boards must have been compared on captures too
    for (const auto variant : {rules::socket::Variant::classic, rules::socket::Variant::quick, rules::socket::Variant::arrow}) {
      SCOPED_TRACE("seats " + std::to_string(seats) + " variant " + std::to_string(int(variant)));
      Referee referee = table(seats, variant);
      // Each pair of seats and variant has its own fixed seed, so a failing game can be played
      // again exactly.
      rooms_test::SeededDice dice(static_cast<std::uint64_t>(seats * 10 + int(variant)));
      std::vector<rules::socket::GameState> views;
      int last_mover = -1;
      for (int turns = 0; referee.stage() != TableStage::over && turns < 20000; ++turns) {
        const auto turn = referee.give_turn(dice);
        ASSERT_TRUE(turn) << turn.error();
        // The boards wait for the first turn because its seat is drawn. With four seats and seat 1
        // to start, player 3's board starts at (1 - 3 + 4) % 4 = 2.
        if (views.empty())
          for (int player = 0; player < seats; ++player)
            views.push_back(
                rules::socket::GameState::create(variant, seats, (turn->seat - player + seats) % seats).value());
        for (int player = 0; player < seats; ++player) {
          ASSERT_EQ(views[player].turn, (turn->seat - player + seats) % seats) << "device " << player;
          ASSERT_TRUE(rules::socket::Rules::rollInPlace(views[player], turn->die));
        }
        const auto rolled = referee.roll(turn->seat, turn->die);
        ASSERT_TRUE(rolled) << rolled.error();
        if (referee.stage() == TableStage::awaitingMove) {
          const auto choice = rules::socket::ComputerPlayer::choose(referee.state());
          ASSERT_TRUE(choice);
          // Taken before the referee applies the move, while the list positions still match what
          // the devices have on their boards.
          const ClientMove move = announced(referee.state(), *choice);
          const auto moved = referee.move(turn->seat, move);
          ASSERT_TRUE(moved) << moved.error();
          last_mover = turn->seat;
          captures += moved->captured ? 1 : 0;
          for (int player = 0; player < seats; ++player) {
            const int seat = (turn->seat - player + seats) % seats;
            const auto seen = replay(views[player], seat, move);
            ASSERT_TRUE(seen) << "device " << player << " cannot replay the move";
            // The captured seat may be read only when both sides report a capture, so this check
            // is fatal and comes first.
            ASSERT_EQ(seen->captured.has_value(), moved->captured.has_value()) << "device " << player;
            if (moved->captured) {
              EXPECT_EQ(seen->captured->seat, (moved->captured->seat - player + seats) % seats);
            }
            EXPECT_EQ(seen->extraTurn, moved->extraTurn);
            EXPECT_EQ(seen->winner.has_value(), moved->winner.has_value());
          }
        }
        // A winning move ends the game without a hand-back, so the stage is asked again here.
        if (referee.stage() == TableStage::handingBack) {
          // If the turn stays with the same seat the devices report a 6, which covers extra turns
          // earned in other ways; otherwise they report the die rolled.
          all_hand_back(referee, referee.state().turn == turn->seat ? 6 : turn->die);
        }
      }
      // Reaching the limit of 20000 turns also ends the loop, and this tells that apart from a
      // finished game.
      ASSERT_EQ(referee.stage(), TableStage::over);
      ASSERT_TRUE(referee.winner());
      EXPECT_EQ(*referee.winner(), last_mover);
      // Nobody leaves in these games, so the others follow the winner in seat order: with four
      // seats and seat 2 winning, 2, 0, 1, 3.
      std::vector<int> expected{last_mover};
      for (int seat = 0; seat < seats; ++seat)
        if (seat != last_mover) expected.push_back(seat);
      EXPECT_EQ(referee.ranking(), expected);
      // Each device must name the same winner in its own numbering.
      for (int player = 0; player < seats; ++player)
        EXPECT_EQ(views[player].ranking().front(), (last_mover - player + seats) % seats);
    }
    EXPECT_GT(captures, 0) << seats << " seats";
  }
}

}  // namespace
