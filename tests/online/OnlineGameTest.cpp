// Whole online games through the real game server, several devices in one process.

#include <algorithm>

#include "app/platform/ui/Label.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/TableNames.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/Message.h"
#include "protocol/socket/TableMessages.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/QuietOpeningDice.h"

namespace online_test {
namespace {

using offlineplay::GameMode;

bool Logged(const Device& device, const std::string& part) {
  const auto& lines = device.app().recent_log();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Every device of `which` ends with the same board and the same ranking, won on the board.
void ExpectSameEnd(const bots::Fleet& devices, const std::vector<int>& which) {
  const Device& first = devices[static_cast<std::size_t>(which.front())];
  EXPECT_TRUE(first.table()->isOver());
  EXPECT_EQ(first.ranking().size(), static_cast<std::size_t>(first.table()->playerCount));
  for (int i : which) {
    const Device& other = devices[static_cast<std::size_t>(i)];
    EXPECT_EQ(other.board(), first.board()) << other.name << " and " << first.name << " disagree";
    EXPECT_EQ(other.ranking(), first.ranking()) << other.name;
  }
}

int PawnsOut(const Device& device) {
  int out = 0;
  for (int s = 0; s < device.table()->playerCount; ++s)
    for (const auto& pawn : device.table()->state().seat(s).pawns) out += pawn.place != rules::socket::PawnPlace::yard;
  return out;
}

// The device's board is the one the server described: every member's pawns, marks and counters,
// each member at the seat this device gives it.
void ExpectBoardOf(const Device& device, const protocol::socket::TableStateResult& server) {
  const auto& seats = device.session().Users;
  ASSERT_EQ(server.seats.size(), static_cast<std::size_t>(device.table()->playerCount));
  for (const auto& described : server.seats) {
    const auto at = std::find_if(seats.begin(), seats.end(), [&](const auto& u) { return u.name == described.username; });
    ASSERT_NE(at, seats.end()) << described.username;
    const auto& seat = device.table()->state().seat(static_cast<int>(at - seats.begin()));
    EXPECT_EQ(seat.captureMark, described.capture == protocol::socket::kTrue) << device.name;
    EXPECT_EQ(seat.capturedOpponent, described.captured_opponent) << device.name;
    EXPECT_EQ(seat.capturedMine, described.captured_mine) << device.name;
    for (std::size_t p = 0; p < described.pawns.size(); ++p) {
      const auto& pawn = seat.pawns[p];
      const auto& there = described.pawns[p];
      const char* place = pawn.place == rules::socket::PawnPlace::yard    ? protocol::socket::kInYard
                          : pawn.place == rules::socket::PawnPlace::board ? protocol::socket::kOnBoard
                                                                          : protocol::socket::kFinished;
      EXPECT_EQ(place, there.place) << device.name << ": " << described.username << " pawn " << p;
      EXPECT_EQ(static_cast<int>(pawn.index), there.path) << device.name << ": " << described.username << " pawn " << p;
      EXPECT_EQ(static_cast<int>(pawn.extraLaps), there.laps);
      EXPECT_EQ(pawn.homeOpen, there.home == protocol::socket::kTrue);
    }
  }
}

struct GameCase {
  int seats;
  GameMode variant;
  int stake;
};

class WholeGameTest : public OnlineFixture, public testing::WithParamInterface<GameCase> {};

TEST_P(WholeGameTest, EveryDeviceEndsWithTheSameBoardAndRanking) {
  const GameCase game = GetParam();
  AddDevices(game.seats);
  // What the server holds for each device's account, the one balance that counts.
  const auto serverPoints = [&](const Device& device) {
    const auto account = server_.service->accounts().find_by_name(device.name);
    EXPECT_TRUE(account && account->has_value()) << device.name;
    return account && account->has_value() ? (*account)->points : -1;
  };
  std::vector<std::int64_t> serverBefore;
  for (const Device& device : devices()) serverBefore.push_back(serverPoints(device));
  MeetAndOpenTables(game.seats, game.variant, game.stake);
  std::vector<int> pointsAtTable;
  for (const Device& device : devices()) pointsAtTable.push_back(device.session().Points);
  PlayToTheEnd();
  std::vector<int> all(devices().size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  ExpectSameEnd(devices(), all);

  // Every device shows the winner first and pays only its own player what its rank earns.
  const std::string winner = devices().front().ranking().front();
  const auto prize = static_cast<int>(socket_game::RoomConfig{}.prize_for(game.stake).value_or(-1));
  EXPECT_EQ(devices().front().session().RoomWinMoney(), prize);
  for (std::size_t i = 0; i < devices().size(); ++i) {
    const Device& device = devices()[i];
    const auto& ranking = device.ranking();
    const auto rank = std::find(ranking.begin(), ranking.end(), device.name) - ranking.begin();
    const int expected = game.seats == 2 ? (rank == 0 ? prize : 0)
                                          : (rank == 0 ? prize * 7 / 10 : rank == 1 ? prize * 3 / 10 : 0);
    EXPECT_EQ(device.session().Points - pointsAtTable[i], expected) << device.name << " ranked " << rank + 1;
    EXPECT_EQ(serverPoints(device) - serverBefore[i], expected - game.stake) << device.name << " on the server";
    EXPECT_EQ(serverPoints(device), device.session().Points) << device.name;
    EXPECT_EQ(device.session().WonStreaks.current, expected > 0 ? 1 : 0) << device.name;
    EXPECT_EQ(device.session().Online_Multiplayer.won, expected > 0 ? 1 : 0) << device.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, WholeGameTest,
                         testing::Values(GameCase{2, GameMode::classic, 50}, GameCase{4, GameMode::quick, 100},
                                         GameCase{6, GameMode::quick, 500}),
                         [](const auto& param_info) { return std::to_string(param_info.param.seats) + "Devices"; });

class OnlineGameTest : public OnlineFixture {};

TEST_F(OnlineGameTest, ADeviceThatLosesItsConnectionFor10SecondsCatchesUp) {
  AddDevices(2);
  MeetAndOpenTables(2, GameMode::quick, 0);
  Device& away = devices()[1];
  Device& staying = devices()[0];
  // Some play first, so that there is a board to catch up on; the drop comes while the other
  // player's die is rolling, so that its move may be missed and replayed.
  ASSERT_TRUE(PumpUntil([&] {
    return PawnsOut(staying) >= 2 && staying.table()->TurnId() == 0 && staying.seat(0).DiceController->diceRoll->active_self();
  }));
  const std::string idBefore = away.online().socketID;
  ASSERT_FALSE(idBefore.empty());

  Drop(away);
  auto* count = away.online().Timer;
  ASSERT_NE(count, nullptr);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 200; ++frame) {  // 10 s of game time
    PumpFor(0.05);
    if (shown.empty() || shown.back() != count->text) shown.push_back(count->text);
  }
  EXPECT_TRUE(away.online().DisconnectedPanel->active_self());
  EXPECT_TRUE(away.online().DisconnectedPanel->find(offlineplay::names::kMyConnectError)->active_self());
  EXPECT_TRUE(std::find(shown.begin(), shown.end(), "00:01") != shown.end());
  EXPECT_EQ(shown.back(), "00:10");
  // The other device was told the player is away and holds its clocks.
  EXPECT_TRUE(staying.online().DisconnectedPanel->find(offlineplay::names::kOpponentConnectError)->active_self());

  Reconnect(away);
  ASSERT_TRUE(PumpUntil([&] { return !away.online().countingDown(); }, 15));
  EXPECT_TRUE(Logged(away, "\"old_socketID\":\"" + idBefore + "\""));
  PumpFor(0.1);
  EXPECT_FALSE(away.online().DisconnectedPanel->active_self());
  EXPECT_FALSE(staying.online().DisconnectedPanel->active_self());
  EXPECT_NE(away.online().socketID, idBefore);

  PlayToTheEnd();
  ExpectSameEnd(devices(), {0, 1});
}

// The first seat and the opening dice scripted low, so each device meets its own turn with every
// pawn still in the yard; chance dice could take a pawn out first and never give that moment.
class OnlineGameFromAQuietOpening : public OnlineFixture {
 protected:
  OnlineGameFromAQuietOpening() { serverDice_ = std::make_shared<QuietOpeningDice>(6); }
};

TEST_F(OnlineGameFromAQuietOpening, ADeviceWhoseBoardRanAheadHasItsMoveRefusedAndEndsEqualToTheOthers) {
  AddDevices(2);
  MeetAndOpenTables(2, GameMode::classic, 0);
  Device& ahead = devices()[0];
  Device& other = devices()[1];
  std::optional<protocol::socket::TableStateResult> heard;
  ahead.client().on(protocol::socket::event::TABLE_STATE, [&](const std::string&, const boost::json::object& data) {
    if (auto read = protocol::socket::read<protocol::socket::TableStateResult>(data)) heard = std::move(read).value();
  });
  // Its own turn, not rolled yet, every pawn of its seat at home in the yard, and a die that
  // leaves them there on the server.
  ASSERT_TRUE(PumpUntil([&] {
    const auto* table = ahead.table();
    return table != nullptr && table->TurnId() == 0 && ahead.seat(0).isCheckInit() && table->diceNumber() < 6 &&
           table->state().seat(0).yard.size() == rules::socket::kPawnsPerSeat;
  }));
  // Pushed ahead: here a pawn is out that the server has in the yard, so the die walks it.
  ASSERT_TRUE(ahead.table()->Play().PlacePawn(0, 0, 10));

  ASSERT_TRUE(PumpUntil([&] { return heard.has_value(); }, 30)) << "the server did not answer the move it refused";
  EXPECT_EQ(heard->refused, protocol::socket::event::REQ_MOVE_TOKEN);
  EXPECT_EQ(heard->stage, protocol::socket::kStageHandBack);
  EXPECT_TRUE(Logged(ahead, "REQ_MOVE_TOKEN refused"));
  // Put back: the refused device shows the server's board, and so does the other, which never
  // saw the refused move.
  ExpectBoardOf(ahead, *heard);
  ExpectBoardOf(other, *heard);
  EXPECT_EQ(ahead.table()->state().seat(0).pawns[0].place, rules::socket::PawnPlace::yard);

  PlayToTheEnd();
  ExpectSameEnd(devices(), {0, 1});
}

TEST_F(OnlineGameTest, TheOthersPlayOnWhenAMemberLeavesMidGame) {
  AddDevices(4);
  MeetAndOpenTables(4, GameMode::quick, 0);
  ASSERT_TRUE(PumpUntil([&] { return devices()[0].table()->state().turnCount >= 6; }));
  Device& leaver = devices()[3];
  leaver.table()->ExitGameScene();
  PumpFor(0.1);
  EXPECT_EQ(leaver.session().WonStreaks.current, 0);
  EXPECT_EQ(leaver.table(), nullptr) << "the leaver is back in the menu";

  for (int i = 0; i < 3; ++i) {
    const Device& device = devices()[static_cast<std::size_t>(i)];
    ASSERT_TRUE(PumpUntil([&] { return device.online().SeatOf(leaver.name) == std::nullopt; }, 15));
    const auto& users = device.session().Users;
    const auto seat = std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.name == leaver.name; }) - users.begin();
    EXPECT_TRUE(device.seat(static_cast<int>(seat)).node().find(offlineplay::names::kLeave)->active_self());
  }
  PlayToTheEnd({0, 1, 2});
  ExpectSameEnd(devices(), {0, 1, 2});
  // Each ranking says who is missing from the game and why.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(devices()[static_cast<std::size_t>(i)].table()->RankNote->text, leaver.name + " left the game");
}

TEST_F(OnlineGameTest, APausedDeviceHoldsTheOthersUntilItResumes) {
  AddDevices(2);
  MeetAndOpenTables(2, GameMode::quick, 0);
  ASSERT_TRUE(PumpUntil([&] { return devices()[0].table()->state().turnCount >= 2; }));
  Device& pausing = devices()[0];
  Device& other = devices()[1];

  pausing.app().set_paused(true);
  EXPECT_TRUE(pausing.online().DisconnectedPanel->find(offlineplay::names::kMyConnectError)->active_self());
  ASSERT_TRUE(PumpUntil([&] { return other.online().DisconnectedPanel->active_self(); }, 15));
  EXPECT_TRUE(other.online().DisconnectedPanel->find(offlineplay::names::kOpponentConnectError)->active_self());
  EXPECT_FALSE(other.online().DisconnectedPanel->find(offlineplay::names::kMyConnectError)->active_self());
  for (auto* seat : other.table()->PlayerControllers) EXPECT_TRUE(seat->Paused);

  pausing.app().set_paused(false);
  EXPECT_FALSE(pausing.online().DisconnectedPanel->active_self());
  ASSERT_TRUE(PumpUntil([&] { return !other.online().DisconnectedPanel->active_self(); }, 15));
  PlayToTheEnd();
  ExpectSameEnd(devices(), {0, 1});
}

}  // namespace
}  // namespace online_test
