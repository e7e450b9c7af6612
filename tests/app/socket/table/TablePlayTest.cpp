// The table's play on its own, without a scene: rolls, moves, hand-backs and the server's turns
// and tables through the owner, the events it announces in their order, and refused steps that
// change nothing and announce nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/socket/table/TablePlay.h"
#include "tests/app/socket/table/ScriptedDice.h"

namespace table_testing {
namespace {

using offlineplay::MoveOrigin;
using offlineplay::PlayedMove;
using protocol::socket::TurnStage;
using offlineplay::TablePlay;
using rules::socket::MoveKind;

// Every event as one line, in order.
class Recorder final : public offlineplay::TablePlayListener {
 public:
  void OnTurn(int seat) override { lines.push_back(fmt::format("turn {}", seat)); }
  void OnRoll(const rules::socket::RollEvents& e) override {
    // A roll that opens no move gets the mark: "roll 0 3 back" is a three with every pawn in the
    // yard, while "roll 1 6" leaves a move to make.
    lines.push_back(fmt::format("roll {} {}{}", e.seat, e.value, e.handedBack ? " back" : ""));
  }
  void OnMove(const PlayedMove& m) override {
    const auto& e = m.events;
    // "move 1/3 leave named startmove 3 again" gives the seat, the pawn, the kind of move, the
    // status and path it is named by, and the extra turn. The path need not be the pawn's number:
    // with pawn 2 the only one out, its walk is named pathmove 0.
    lines.push_back(fmt::format("move {}/{} {} named {} {}{}{}", int{e.move.seat}, int{e.move.pawn},
                                e.move.kind == MoveKind::leaveYard ? "leave" : "walk",
                                protocol::socket::TablePositions::status_name(m.named.status), m.named.path,
                                m.origin == MoveOrigin::anotherDevice ? " relayed" : "", e.extraTurn ? " again" : ""));
  }
  void OnHandBack(int die) override { lines.push_back(fmt::format("handback {}", die)); }
  void OnTurnDropped() override { lines.push_back("dropped"); }
  void OnBoardPlaced() override { lines.push_back("placed"); }

  std::vector<std::string> lines;
};

// leave and relayedLeave make the same move and differ only in the origin passed to Apply. Online,
// seat 1's pawn is refused to this device and accepted when relayed.
enum class Act { start, roll, leave, walk, relayedLeave, handBack, follow };

struct Step {
  Act act;
  int seat;  // the mover, or the seat the server names
  int pawn;
  bool accepted;
  // The exact list expected, in order. On an accepted step an empty list also demands that state,
  // turn and die stay as they were.
  std::vector<std::string> events;
};

// For acts where Take reads neither seat nor pawn, so the zeros carry no meaning.
Step ok(Act act, std::vector<std::string> events = {}) { return {act, 0, 0, true, std::move(events)}; }
Step ok(Act act, int seat, int pawn, std::vector<std::string> events) { return {act, seat, pawn, true, std::move(events)}; }
Step refused(Act act, int seat = 0, int pawn = 0) { return {act, seat, pawn, false, {}}; }

struct PlayCase {
  // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
  // letters, digits and underscores.
  const char* name;
  bool online;
  int firstSeat;
  std::vector<int> faces;
  std::vector<Step> steps;
};

ludo::Result<void> Take(TablePlay& play, const Step& step) {
  switch (step.act) {
    case Act::start:
      return play.Start(rules::socket::Variant::classic, 2);
    case Act::roll:
      return play.Roll();
    case Act::leave:
      return play.Apply({step.seat, step.pawn, MoveKind::leaveYard}, MoveOrigin::thisDevice);
    case Act::walk:
      return play.Apply({step.seat, step.pawn, MoveKind::walk}, MoveOrigin::thisDevice);
    case Act::relayedLeave:
      return play.Apply({step.seat, step.pawn, MoveKind::leaveYard}, MoveOrigin::anotherDevice);
    case Act::handBack:
      // HandBack returns nothing, so this step always counts as accepted; its effect is judged by
      // the events alone.
      play.HandBack();
      return {};
    case Act::follow:
      return play.FollowServerTurn(step.seat);
  }
  // Each Act returns inside the switch. A value outside the enum would end here and count as a
  // refused step.
  return ludo::Error{"no such step"};
}

class TablePlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(TablePlayTest, EachStepAnnouncesItsEventsInOrderAndARefusedOneChangesNothing) {
  const PlayCase& c = GetParam();
  ScriptedDice dice(c.firstSeat, c.faces);
  Recorder recorder;
  std::vector<std::string> logged;
  // Declared last, play is destroyed before the dice, the recorder and the log it was given.
  TablePlay play(dice, c.online, recorder, [&](const std::string& line) { logged.push_back(line); });
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE(fmt::format("step {}", i));
    // A copy, since auto drops a reference; the check below needs the state from before the step.
    const auto before = play.state();
    const int turn = play.turn();
    const int die = play.die();
    // Without this, lines from earlier steps would be compared with this step's list.
    recorder.lines.clear();
    const auto done = Take(play, step);
    EXPECT_EQ(done.ok(), step.accepted) << (done.ok() ? "accepted" : done.error());
    EXPECT_EQ(recorder.lines, step.events);
    // The second hand-back in a row of the first case is accepted but has no turn to pass on, so
    // it is held to the same rule as a refusal.
    if (!step.accepted || step.events.empty()) {
      EXPECT_EQ(play.state(), before);
      EXPECT_EQ(play.turn(), turn);
      EXPECT_EQ(play.die(), die);
    }
  }
  // Refusals come back as results; none of the steps may write to the log.
  EXPECT_TRUE(logged.empty());
}

// In the first case seat 0's 3 opens nothing, so the turn passes to seat 1, whose 6 brings pawn 3
// out and earns it the next turn too. In the second, a 6 and then a 4 take pawn 2 out and along.
// Online, a hand-back announces the die instead of the next turn, and rolling is refused until the
// server names a seat. That case scripts only a 6 and expects 1 from its second roll.
INSTANTIATE_TEST_SUITE_P(
    Steps, TablePlayTest,
    ::testing::Values(
        PlayCase{"NothingToMoveHandsTheTurnOn",
                 false,
                 0,
                 {3, 6},
                 {refused(Act::roll),
                  ok(Act::start, {"turn 0"}),
                  refused(Act::start),
                  ok(Act::roll, {"roll 0 3 back"}),
                  refused(Act::roll),
                  refused(Act::leave, 0, 0),
                  ok(Act::handBack, {"turn 1"}),
                  ok(Act::handBack),
                  ok(Act::roll, {"roll 1 6"}),
                  ok(Act::leave, 1, 3, {"move 1/3 leave named startmove 3 again"}),
                  refused(Act::leave, 1, 0),
                  refused(Act::roll),
                  ok(Act::handBack, {"turn 1"})}},
        PlayCase{"ASixBringsAPawnOutAndTheSeatPlaysAgain",
                 false,
                 0,
                 {6, 4},
                 {ok(Act::start, {"turn 0"}),
                  ok(Act::roll, {"roll 0 6"}),
                  refused(Act::walk, 0, 2),
                  refused(Act::leave, 1, 0),
                  ok(Act::leave, 0, 2, {"move 0/2 leave named startmove 2 again"}),
                  ok(Act::handBack, {"turn 0"}),
                  ok(Act::roll, {"roll 0 4"}),
                  refused(Act::leave, 0, 0),
                  ok(Act::walk, 0, 2, {"move 0/2 walk named pathmove 0"}),
                  ok(Act::handBack, {"turn 1"})}},
        PlayCase{"OnlineTheServerGivesTheTurnsAndAnotherDeviceMovesItsSeat",
                 true,
                 1,
                 {6},
                 {ok(Act::start, {"handback 0"}),
                  refused(Act::roll),
                  refused(Act::follow, 5),
                  ok(Act::follow, 1, 0, {"turn 1"}),
                  ok(Act::roll, {"roll 1 6"}),
                  refused(Act::leave, 1, 0),
                  ok(Act::relayedLeave, 1, 0, {"move 1/0 leave named startmove 0 relayed again"}),
                  ok(Act::handBack, {"handback 6"}),
                  refused(Act::roll),
                  ok(Act::follow, 0, 0, {"turn 0"}),
                  ok(Act::roll, {"roll 0 1 back"}),
                  ok(Act::handBack, {"handback 1"})}}),
    [](const ::testing::TestParamInfo<PlayCase>& param) { return std::string(param.param.name); });

// The server's table replacing the one shown: the turn in flight is dropped, every pawn is
// placed, and the turn goes on from where the server has it.
struct RestoreCase {
  const char* name;
  TurnStage stage;
  int die;
  bool accepted;
  std::vector<std::string> events;
};

class RestoreTest : public ::testing::TestWithParam<RestoreCase> {};

// Seat 0 is first brought to a finished roll, so a turn is in flight when the server's table
// arrives; that is why each accepted list opens with "dropped".
TEST_P(RestoreTest, TheServersTablePutsTheTurnWhereTheServerHasIt) {
  const RestoreCase& c = GetParam();
  ScriptedDice dice(0, {5});
  Recorder recorder;
  TablePlay play(dice, true, recorder, [](const std::string&) {});
  ASSERT_TRUE(play.Start(rules::socket::Variant::classic, 2));
  ASSERT_TRUE(play.FollowServerTurn(0));
  ASSERT_TRUE(play.Roll());  // this device rolled and its seat had nothing to move

  // The server's board: seat 1 to play, one pawn of each seat out.
  auto position = rules::socket::GameState::create(rules::socket::Variant::classic, 2, 1).value();
  ASSERT_TRUE(position.placePawn(0, 2, 7));
  // This pawn gives seat 1 a move for the die of 4. With all its pawns in the yard the move stage
  // would be refused, like the three in the last test.
  ASSERT_TRUE(position.placePawn(1, 0, 3));
  const auto before = play.state();
  recorder.lines.clear();
  const auto restored = play.Restore(position, c.stage, c.die);
  ASSERT_EQ(restored.ok(), c.accepted) << (restored.ok() ? "accepted" : restored.error());
  EXPECT_EQ(recorder.lines, c.events);
  if (!c.accepted) {
    EXPECT_EQ(play.state(), before);
    return;
  }
  auto expected = position;
  // When a move is due the die has already been thrown, so the expected board must carry that
  // roll; in the other stages it is the position as given.
  if (c.stage == TurnStage::move) {
    ASSERT_TRUE(rules::socket::Rules::rollInPlace(expected, c.die));
  }
  EXPECT_EQ(play.state(), expected);
  // The die stays only while a move is due: the roll and hand-back cases pass 4 as well, yet both
  // end with 0.
  EXPECT_EQ(play.die(), c.stage == TurnStage::move ? c.die : 0);
  EXPECT_EQ(play.turnOpen(), c.stage == TurnStage::roll || c.stage == TurnStage::move);
}

// A die of 0 is accepted before any turn is given, but refused when a move is due, since no move
// can be made with it.
INSTANTIATE_TEST_SUITE_P(
    Stages, RestoreTest,
    ::testing::Values(RestoreCase{"ARollIsDue", TurnStage::roll, 4, true, {"dropped", "placed", "turn 1"}},
                      RestoreCase{"AMoveIsDue", TurnStage::move, 4, true, {"dropped", "placed", "turn 1", "roll 1 4"}},
                      RestoreCase{"TheTurnIsBeingHandedBack", TurnStage::handBack, 4, true,
                                  {"dropped", "placed", "handback 4"}},
                      RestoreCase{"NoTurnGivenYet", TurnStage::starting, 0, true, {"dropped", "placed"}},
                      RestoreCase{"ADieThatIsNoDie", TurnStage::move, 0, false, {}}),
    [](const ::testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

TEST(RestoreRefusals, APositionOfAnotherTableOrADieOpeningNoMoveChangesNothing) {
  ScriptedDice dice(0, {});
  Recorder recorder;
  TablePlay play(dice, true, recorder, [](const std::string&) {});
  ASSERT_TRUE(play.Start(rules::socket::Variant::quick, 2));
  const auto before = play.state();
  // An online Start announces a hand-back of its own, which must not count against the refusals
  // below.
  recorder.lines.clear();
  const auto other = rules::socket::GameState::create(rules::socket::Variant::quick, 4, 0).value();
  // Same variant, but four seats against the two in play; the next attempt has the right seats and
  // the wrong variant.
  EXPECT_FALSE(play.Restore(other, TurnStage::roll, 0));
  const auto classic = rules::socket::GameState::create(rules::socket::Variant::classic, 2, 0).value();
  EXPECT_FALSE(play.Restore(classic, TurnStage::roll, 0));
  // Every pawn in the yard: a three opens nothing, so the server cannot be waiting for a move.
  const auto yard = rules::socket::GameState::create(rules::socket::Variant::quick, 2, 1).value();
  EXPECT_FALSE(play.Restore(yard, TurnStage::move, 3));
  EXPECT_EQ(play.state(), before);
  EXPECT_TRUE(recorder.lines.empty());
}

}  // namespace
}  // namespace table_testing
