// The contest table's play owner: every entry point refuses what the table cannot take without
// changing anything, and announces what it applies, in order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/contest/TableDice.h"
#include "app/contest/TablePlay.h"

namespace {

using contest::ChatLine;
using contest::Origin;
using contest::TablePlay;
using rules::contest::Variant;

// The face can be changed between two rolls, so a test decides what a drawn roll gives.
class ScriptedDice final : public contest::TableDice {
 public:
  int draw() override { return face; }
  int face = 6;
};

// Writes each announcement down as a short line in the order heard. Only a roll notes that it came
// from another device; a move reads the same from either origin.
class HeardEvents final : public contest::TablePlayListener {
 public:
  void OnRolled(const rules::contest::RollEvents& e, Origin o) override {
    heard.push_back("roll " + std::to_string(e.seat) + " " + std::to_string(e.value) +
                    (o == Origin::anotherDevice ? " remote" : ""));
  }
  void OnMoved(const rules::contest::MoveEvents& e, Origin) override {
    heard.push_back("move " + std::to_string(e.pawn.seat) + " " + std::to_string(e.pawn.pawn));
  }
  void OnSkipped(const rules::contest::SeatEvents& e) override { heard.push_back("skip " + std::to_string(e.seat)); }
  void OnLeft(const rules::contest::SeatEvents& e) override { heard.push_back("left " + std::to_string(e.seat)); }
  void OnChat(const ChatLine& line) override { heard.push_back("chat " + line.phrase); }
  std::vector<std::string> heard;
};

class TablePlayTest : public ::testing::Test {
 protected:
  // Starts a classic table of four with the turn at seat 1, which is why the tests roll for that
  // seat first.
  TablePlayTest() { EXPECT_TRUE(play.Start(Variant::classic, 4, 1).ok()); }
  ScriptedDice dice;
  HeardEvents events;
  // Members are built in the order they are declared, so the dice and the listener must stand
  // above the play that is made from them.
  TablePlay play{dice, 5, events};
};

TEST_F(TablePlayTest, RefusesWhatTheTableCannotTake) {
  // Each case pairs a description with an attempt, run in turn on the same table. In a chat line,
  // an emoji of -1 stands for none.
  const std::vector<std::pair<std::string, std::function<bool()>>> refused{
      {"a roll by a seat without the turn", [&] { return play.Roll(0, 6, Origin::anotherDevice).ok(); }},
      {"a roll of seven", [&] { return play.Roll(1, 7, Origin::anotherDevice).ok(); }},
      {"a move before the roll", [&] { return play.Move(1, 0, Origin::anotherDevice).ok(); }},
      {"a skip for a seat without the turn", [&] { return play.Skip(2).ok(); }},
      {"a seat leaving that is not at the table", [&] { return play.Leave(4).ok(); }},
      {"a chat line from no seat", [&] { return play.Chat({.seat = 7, .phrase = "Hi", .emoji = -1}).ok(); }},
      {"an empty chat line", [&] { return play.Chat({.seat = 0, .phrase = "", .emoji = -1}).ok(); }},
      {"a phrase and an emoji at once", [&] { return play.Chat({.seat = 0, .phrase = "Hi", .emoji = 2}).ok(); }},
      {"a second start", [&] { return play.Start(Variant::quick, 2, 0).ok(); }},
  };
  // Taken once before the loop. As every refusal must leave the hash unchanged, each attempt
  // starts from the same state as the first.
  const auto before = play.state().hash();
  for (const auto& [what, attempt] : refused) {
    EXPECT_FALSE(attempt()) << what;
    EXPECT_EQ(play.state().hash(), before) << what;
  }
  // A refused call must also stay silent: the listener has heard nothing up to here.
  EXPECT_TRUE(events.heard.empty());
  ASSERT_TRUE(play.Roll(1, 6, Origin::thisDevice).ok());
  EXPECT_FALSE(play.Move(1, 0, Origin::thisDevice).ok() && play.Move(1, 0, Origin::thisDevice).ok())
      << "one roll moves one pawn";
}

TEST_F(TablePlayTest, AnnouncesWhatItAppliesInOrder) {
  // The drawn six brings pawn 2 out and leaves the turn with seat 1. The three that follows moves
  // the same pawn and passes the turn to seat 2.
  ASSERT_TRUE(play.RollDrawn(1).ok());
  ASSERT_TRUE(play.Move(1, 2, Origin::thisDevice).ok());
  dice.face = 3;
  ASSERT_TRUE(play.Roll(1, 3, Origin::anotherDevice).ok());
  ASSERT_TRUE(play.Move(1, 2, Origin::anotherDevice).ok());
  EXPECT_EQ(play.state().turn, 2);
  ASSERT_TRUE(play.Skip(2).ok());
  ASSERT_TRUE(play.Chat({.seat = 3, .phrase = "Well played", .emoji = -1}).ok());
  // The skip has moved the turn to seat 3, so its leaving has to hand the turn on, wrapping round
  // to seat 0.
  ASSERT_TRUE(play.Leave(3).ok());
  EXPECT_EQ(play.state().turn, 0) << "the seat holding the turn left: the next seat plays";
  const std::vector<std::string> expected{"roll 1 6", "move 1 2", "roll 1 3 remote", "move 1 2",
                                          "skip 2", "chat Well played", "left 3"};
  EXPECT_EQ(events.heard, expected);
  EXPECT_FALSE(play.state().seat(3).playing());
}

TEST_F(TablePlayTest, ABotNeverRollsAThirdSix) {
  // The game may end before 200 rounds; the loop then stops, as a finished game takes no more
  // rolls.
  for (int round = 0; round < 200 && !play.over(); ++round) {
    // Seat and count of sixes are read before the roll, because the roll itself may change them or
    // pass the turn.
    const int seat = play.state().turn;
    const bool twoSixes = play.state().sixesInRow == 2;
    const auto rolled = play.RollBot();
    ASSERT_TRUE(rolled.ok());
    if (twoSixes) {
      // The limit is stricter than the test's name says: after two sixes a five is ruled out as
      // well.
      EXPECT_LE(rolled.value().value, 4);
    }
    // A roll that leaves no move to make does not wait for one, so a pawn is chosen only in this
    // phase.
    if (play.state().phase == rules::contest::Phase::awaitingMove) {
      ASSERT_TRUE(play.Move(seat, play.ChooseBotPawn(), Origin::thisDevice).ok());
    }
  }
}

}  // namespace
