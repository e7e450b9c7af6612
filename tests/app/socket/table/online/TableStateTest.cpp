// The server's table after it refused this device's move: the board is put back at once as the
// server has it, the walk in flight is dropped, and the turn goes on from where the server is.

#include <boost/json/serialize.hpp>

#include <algorithm>

#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoPawnController.h"
#include "protocol/socket/Message.h"
#include "protocol/socket/TablePositions.h"
#include "tests/app/socket/table/online/OnlineTableFixture.h"

namespace table_testing {
namespace {

using rules::socket::GameState;
using rules::socket::PawnPlace;
using rules::socket::Variant;

struct TableStateTest : OnlineTableTest {
  // The server, whose members are "me" then "B", sends its table `server` at `stage`.
  void HearTable(const GameState& server, const char* stage, int dice) {
    auto message = protocol::socket::TablePositions::describe(server, {"me", "B"});
    message.roomid = kRoom;
    message.refused = "REQ_MOVE_TOKEN";
    message.reason = "this seat has no move to make now";
    message.stage = stage;
    message.dice = dice;
    socket->hear("TABLE_STATE", boost::json::serialize(protocol::socket::to_payload(message)));
  }
  // The device rolls the server's die and, 0.5 s after, its seat's one board pawn walks.
  void RollAndStartTheWalk() {
    seat(0).DiceController->Dice_Roll();
    Tick(1.1);
    ASSERT_EQ(socket->sent_as("REQ_MOVE_TOKEN").size(), 1u);
    EXPECT_EQ(last_text("REQ_MOVE_TOKEN", "status"), "pathmove");
  }
  bool Logged(const std::string& part) const {
    const auto& lines = app->recent_log();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  offlineplay::LudoPawnController& pawn(int s, int p) const { return *table().Pawn(s, p); }
};

TEST_F(TableStateTest, ABoardRunAheadOfTheServerIsPutBackAndTheTurnHandedOn) {
  Open();
  GiveTurn("me", 3);
  ASSERT_TRUE(table().Play().PlacePawn(0, 0, 10));  // this board has run ahead of the server's
  ASSERT_NO_FATAL_FAILURE(RollAndStartTheWalk());
  const std::size_t handBacks = socket->sent_as("REQ_TURNUSER").size();

  // On the server's board the three found nothing to move: the turn went on to B.
  GameState server = GameState::create(Variant::classic, 2, 0).value();
  ASSERT_TRUE(rules::socket::Rules::rollInPlace(server, 3)->handedBack);
  HearTable(server, protocol::socket::kStageHandBack, 3);
  EXPECT_TRUE(Logged("REQ_MOVE_TOKEN refused: this seat has no move to make now"));
  for (int s = 0; s < 2; ++s) EXPECT_EQ(table().state().seat(s).pawns, server.seat(s).pawns);
  EXPECT_EQ(table().state().turn, 1);
  EXPECT_EQ(pawn(0, 0).node().position(), pawn(0, 0).initPosition) << "back in the yard at once";
  EXPECT_EQ(pawn(0, 0).node().scale(), pawn(0, 0).tokenScale_init);
  EXPECT_TRUE(seat(0).PawnsMoved().empty());
  EXPECT_FALSE(seat(0).DiceController->isTurn);
  // The device hands the turn back as the server waits for it, once.
  ASSERT_EQ(socket->sent_as("REQ_TURNUSER").size(), handBacks + 1);
  EXPECT_EQ(last_text("REQ_TURNUSER", "dice"), "3");

  Tick(2);
  EXPECT_EQ(pawn(0, 0).node().position(), pawn(0, 0).initPosition) << "the dropped walk goes on nowhere";
  EXPECT_EQ(socket->sent_as("REQ_TURNUSER").size(), handBacks + 1);
  GiveTurn("B", 5);
  EXPECT_TRUE(seat(1).DiceController->isTurn);
}

TEST_F(TableStateTest, ARefusedMoveIsMadeAgainFromTheServersBoard) {
  Open();
  GiveTurn("me", 2);
  ASSERT_TRUE(table().Play().PlacePawn(0, 0, 10));
  ASSERT_NO_FATAL_FAILURE(RollAndStartTheWalk());
  const std::size_t handBacks = socket->sent_as("REQ_TURNUSER").size();

  // The server has that pawn four squares out and waits for the move of the two it gave.
  GameState server = GameState::create(Variant::classic, 2, 0).value();
  ASSERT_TRUE(server.placePawn(0, 0, 4));
  HearTable(server, protocol::socket::kStageMove, 2);
  const auto& square = *table().Square(table().state().pawn(0, 0).square);
  EXPECT_EQ(table().state().pawn(0, 0).index, 4u);
  EXPECT_EQ(pawn(0, 0).currentPath, 4);
  EXPECT_EQ(pawn(0, 0).node().position(), square.node().position()) << "placed, not walked";
  ASSERT_EQ(square.Pawns.size(), 1u);
  EXPECT_TRUE(seat(0).DiceController->isRolled);
  EXPECT_EQ(seat(0).DiceController->value(), 2);
  EXPECT_EQ(table().MoveSteps(), 2);

  // The move check runs again on the server's board and the move goes to the server again.
  Tick(0.6);
  ASSERT_EQ(socket->sent_as("REQ_MOVE_TOKEN").size(), 2u);
  EXPECT_EQ(last_text("REQ_MOVE_TOKEN", "path"), "0");
  Tick(0.6);
  EXPECT_EQ(table().state().pawn(0, 0).index, 6u);
  EXPECT_EQ(pawn(0, 0).currentPath, 6);
  ASSERT_EQ(socket->sent_as("REQ_TURNUSER").size(), handBacks + 1) << "one hand-back, from the move made again";
  EXPECT_EQ(last_text("REQ_TURNUSER", "dice"), "2");
}

TEST_F(TableStateTest, ATableThatCannotBeThisOneChangesNothing) {
  Open();
  GiveTurn("me", 3);
  const auto before = table().state();
  GameState server = GameState::create(Variant::classic, 2, 0).value();
  auto message = protocol::socket::TablePositions::describe(server, {"me", "X"});
  message.roomid = kRoom;
  message.stage = protocol::socket::kStageRoll;
  socket->hear("TABLE_STATE", boost::json::serialize(protocol::socket::to_payload(message)));
  message.seats[1].username = "B";
  message.roomid = kRoom + 1;
  socket->hear("TABLE_STATE", boost::json::serialize(protocol::socket::to_payload(message)));
  message.roomid = kRoom;
  message.stage = "later";
  socket->hear("TABLE_STATE", boost::json::serialize(protocol::socket::to_payload(message)));
  EXPECT_EQ(table().state(), before);
  EXPECT_TRUE(seat(0).DiceController->isTurn);
  EXPECT_TRUE(Logged("TABLE_STATE not put back: X is not at this table"));
}

}  // namespace
}  // namespace table_testing
