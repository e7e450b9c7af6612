// Contest tables between devices when something goes wrong: a device's network drops, a seat
// leaves, the master client leaves during a bot's turn, an event comes twice or from the wrong
// member. The boards still agree to the end.

#include <gtest/gtest.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "tests/app/contest/rooms/ContestDevices.h"
#include "tests/app/contest/rooms/NetCloud.h"

namespace {

using contest::MyGameType;
using testing_support::CloudKind;
using testing_support::ContestDevices;

// Plays a game to a chosen moment, disturbs it there, and checks either the immediate effect or,
// through ExpectOneGame, that the boards agree at the end. The disturbance is a lost connection, a
// seat leaving, or an event handed straight to a device's TableRoom. Service and LastSent look
// inside the in-process room service, so the tests that also run over the network keep to what
// ContestDevices offers. Direct actions on a device are made inside its App::Scope.
class TableDisruptions : public ::testing::Test {
 protected:
  explicit TableDisruptions(CloudKind kind = CloudKind::inProcess) : cloud(testing_support::MakeCloud(kind)) {}

  // Must stay above the table, whose initialiser already calls the cloud's factory.
  std::unique_ptr<testing_support::Cloud> cloud;
  ContestDevices table{cloud->factory(), [this](double seconds) { cloud->advance(seconds); }};

  ContestDevices::Device& Device(int d) { return *table.devices[static_cast<std::size_t>(d)]; }
  // The cast to a reference throws std::bad_cast for any other room service, so this and LastSent
  // work only with CloudKind::inProcess.
  headless::HeadlessRoomService& Service(int d) {
    return dynamic_cast<headless::HeadlessRoomService&>(table.Rooms(Device(d)));
  }
  // The last event of `code` that device d sent.
  std::optional<headless::HeadlessRoomService::RaisedEvent> LastSent(int d, int code) {
    // Searched from the back, because the newest event stands last. The match is returned as a
    // copy, so it stays valid while the device goes on sending.
    const auto& raised = Service(d).raised;
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (it->code == code) return *it;
    return std::nullopt;
  }
  // Runs until the table has seen `rolls` rolls on device d.
  void PlayUntilRolls(int d, std::uint32_t rolls) {
    // A failed ASSERT leaves only this helper; the test is marked as failed, but its next line
    // still runs.
    ASSERT_TRUE(table.RunUntil([&] { return table.State(Device(d)).turnCount >= rolls; }, 2000)) << table.Describe();
  }
  // Seats are numbered alike on every device, so the tests also use this index on the boards of
  // other devices.
  int SeatOf(int d) { return table.Gui(Device(d)).myIndex; }
  // Device d shows `seat` about to roll.
  bool AboutToRoll(int d, int seat) {
    auto& gui = table.Gui(Device(d));
    const auto& state = table.State(Device(d));
    // The display and the rules must both name the seat, and no roll may still be showing. This
    // gives the tests a settled moment, not one where the display is still catching up with the
    // rules.
    return gui.AllPlayersReady && gui.currentPlayerIndex == seat && state.turn == seat &&
           state.phase == rules::contest::Phase::awaitingRoll && !table.Table(Device(d)).rollShown();
  }
};

// The same, in process and through the real room service.
class TableDisruptionsAnywhere : public TableDisruptions, public ::testing::WithParamInterface<CloudKind> {
 protected:
  TableDisruptionsAnywhere() : TableDisruptions(GetParam()) {}
};

TEST_P(TableDisruptionsAnywhere, ADeviceDroppedForTenSecondsRejoinsAndCatchesUpFromTheCache) {
  ASSERT_TRUE(table.Meet(2, MyGameType::FourPlayer));
  PlayUntilRolls(0, 20);
  // Dropped just as the other player is about to roll, so that it misses a human's rolls and moves.
  table.devices[0]->plays = false;
  ASSERT_TRUE(table.RunUntil([&] { return AboutToRoll(0, SeatOf(0)); }, 600));
  table.devices[0]->plays = true;
  // Noted before the drop, so that any growth in the count was made while device 1 was away.
  const std::uint32_t rollsBefore = table.State(Device(0)).turnCount;
  table.Drop(Device(1), 10);
  // Runs just as long as the device is held, so that its board can be read below before it has had
  // time to catch up.
  table.Run(10);
  EXPECT_GT(table.State(Device(0)).turnCount, rollsBefore) << "the other device played on meanwhile";
  const std::uint32_t behind = table.State(Device(1)).turnCount;
  EXPECT_LT(behind, table.State(Device(0)).turnCount) << "the dropped device saw none of the last rolls";
  // Over the network the device hears of its lost connection only once it runs again.
  ASSERT_TRUE(table.RunUntil(
      [&] { return table.Rooms(Device(1)).in_room() && table.Session(Device(1)).eventCounter.reconnected; }, 5))
      << "it rejoins its table's room";
  table.ExpectOneGame();
  // Being away must not count as leaving: the seat may not be marked as left even on the returning
  // device's own board.
  EXPECT_EQ(table.State(Device(1)).seat(SeatOf(1)).left, false) << "its seat stayed at the table";
}

TEST_F(TableDisruptions, WhileItsRoomIsOutOfReachThePlayerCannotPlayAndPlaysOnOnceBack) {
  ASSERT_TRUE(table.Meet(2, MyGameType::TwoPlayer));
  table.devices[0]->plays = false;
  ASSERT_TRUE(table.RunUntil([&] { return AboutToRoll(0, SeatOf(0)); }, 600));
  // Unlike Drop, this cuts the connection without stopping the device's frames. No frame runs
  // before the roll is tried, so the device has had no chance to rejoin.
  Device(0).loseConnection();
  {
    engine::App::Scope scope(*Device(0).app);
    EXPECT_FALSE(table.Table(Device(0)).RollDice().ok());
  }
  // The refused roll must leave no trace: the rules still await it, so the player can make it once
  // back in the room.
  EXPECT_EQ(table.State(Device(0)).phase, rules::contest::Phase::awaitingRoll);
  table.devices[0]->plays = true;
  table.ExpectOneGame();
}

TEST_F(TableDisruptions, ASilentSeatsTurnIsSkippedByTheMasterAloneAndItsDeviceCatchesUp) {
  ASSERT_TRUE(table.Meet(3, MyGameType::FourPlayer));
  // The checks below expect the skip from device 0 and none from device 1, so device 0 has to be
  // the master from the start.
  ASSERT_TRUE(table.Rooms(Device(0)).is_master());
  PlayUntilRolls(0, 8);
  table.devices[2]->plays = false;
  ASSERT_TRUE(table.RunUntil([&] { return AboutToRoll(0, SeatOf(2)); }, 600));
  table.devices[2]->plays = true;
  const int skip = contest::code(contest::EnumRoomEvent::TurnSkiped);
  // The 25 s outlast the 20-second turn, so the silent seat's time runs out while its device is
  // still held.
  table.Drop(Device(2), 25);
  table.Run(25);
  const auto skipped = LastSent(0, skip);
  ASSERT_TRUE(skipped.has_value()) << "the master passed the silent seat's turn";
  // The payload of a skip is the index of the seat passed over.
  EXPECT_EQ(contest::ReadIdentified(skipped->content)->payload.as_int64(), SeatOf(2));
  // The event has to be cached in the room, because the device it concerns is away when it is sent
  // and learns of it only on its return.
  EXPECT_EQ(skipped->cache, services::EventCache::room);
  EXPECT_FALSE(LastSent(1, skip).has_value()) << "another device's clock passes no turn";
  table.ExpectOneGame();
}

TEST_F(TableDisruptions, ItsOwnCachedMoveComingBackIsIgnored) {
  ASSERT_TRUE(table.Meet(2, MyGameType::TwoPlayer));
  ASSERT_TRUE(table.RunUntil([&] { return LastSent(0, contest::code(contest::EnumGame::PawnMove)).has_value(); }, 600));
  const auto own = *LastSent(0, contest::code(contest::EnumGame::PawnMove));
  engine::App::Scope scope(*Device(0).app);
  const auto before = table.State(Device(0)).hash();
  contest::GameManager::Of(*Device(0).app).eventCounter.SetMyPawnMoved(false);
  // The move was sent by device 0 but is delivered with device 1's actor number, so that number
  // does not give it away as device 0's own.
  table.Room(Device(0)).on_event(own.code, own.content, Service(1).local_actor());
  EXPECT_EQ(table.Room(Device(0)).pending(), 0u);
  // No frame runs between the two hashes, so a difference could only come from handling the event.
  EXPECT_EQ(table.State(Device(0)).hash(), before);
}

TEST_F(TableDisruptions, TheSameTurnEndDeliveredTwiceMovesTheTurnOnce) {
  ASSERT_TRUE(table.Meet(2, MyGameType::TwoPlayer));
  const int turnEnd = contest::code(contest::EnumRoomEvent::NextPlayerTurn);
  ASSERT_TRUE(table.RunUntil([&] { return LastSent(0, turnEnd).has_value(); }, 600));
  // Two frames give device 1 time to receive and apply the original before the copy is delivered.
  table.Run(0.2);
  const auto again = *LastSent(0, turnEnd);
  {
    engine::App::Scope scope(*Device(1).app);
    const int shown = table.Gui(Device(1)).currentPlayerIndex;
    table.Room(Device(1)).on_event(again.code, again.content, Service(0).local_actor());
    // The copy must not be left waiting in the queue either, where a later turn might take it up.
    EXPECT_EQ(table.Room(Device(1)).pending(), 0u) << "a turn event already applied is not applied again";
    EXPECT_EQ(table.Gui(Device(1)).currentPlayerIndex, shown);
  }
  table.ExpectOneGame();
}

TEST_F(TableDisruptions, AChatLineFromAMemberWhoIsNotSeatedChangesNothing) {
  ASSERT_TRUE(table.Meet(2, MyGameType::TwoPlayer));
  ASSERT_TRUE(table.RunUntil([&] { return table.Gui(Device(1)).AllPlayersReady; }, 10));
  engine::App::Scope scope(*Device(1).app);
  const int chat = contest::code(contest::EnumRoomEvent::SendChatMessage);
  // Neither actor 9 nor the name "stranger" belongs to a seat at this two-player table.
  table.Room(Device(1)).on_event(chat, boost::json::value("Hi;stranger"), 9);
  EXPECT_FALSE(table.LogHas(Device(1), "Received message Hi from stranger"));
  // The same line from a seated player must be logged, which shows that the silence above was due
  // to the sender and not to chat being off.
  table.Room(Device(1)).on_event(chat, boost::json::value("Hi;player0"), Service(0).local_actor());
  EXPECT_TRUE(table.LogHas(Device(1), "Received message Hi from player0"));
}

// Faults of a sender: each is ignored and the game goes on as everywhere else.
TEST_F(TableDisruptions, EventsThatDoNotReadOrNameNoSeatChangeNothing) {
  ASSERT_TRUE(table.Meet(2, MyGameType::TwoPlayer));
  PlayUntilRolls(0, 6);
  const int roll = contest::code(contest::EnumGame::DiceRoll);
  const int move = contest::code(contest::EnumGame::PawnMove);
  const int turnEnd = contest::code(contest::EnumRoomEvent::NextPlayerTurn);
  // The faults are of several kinds: payloads that do not read, such as "x;y" for a roll, a bare
  // "1;0;3" without the id that should come with it, and values that name no seat, such as 99.
  const struct {
    int code;
    boost::json::value content;
  } faults[] = {
      {roll, contest::MakeIdentified("90_forger", "x;y")},
      {roll, contest::MakeIdentified("91_forger", "3;9")},
      {roll, contest::MakeIdentified("92_forger", 5)},
      {move, contest::MakeIdentified("93_forger", "9;0;3")},
      {move, contest::MakeIdentified("94_forger", "1;-1;3")},
      {move, boost::json::value("1;0;3")},
      {turnEnd, contest::MakeIdentified("95_forger", "one")},
      {turnEnd, contest::MakeIdentified("96_forger", 99)},
      {contest::code(contest::EnumGame::PawnRemove), boost::json::value("0;0")},
      {contest::code(contest::EnumRoomEvent::FinishedGame), boost::json::value("nobody")},
      {contest::code(contest::EnumRoomEvent::SendChatEmojiMessage), boost::json::value("many;player0")},
  };
  {
    engine::App::Scope scope(*Device(1).app);
    // Delivered under the actor number of device 0, a seated member, so the content alone has to
    // get each event refused.
    for (const auto& fault : faults) table.Room(Device(1)).on_event(fault.code, fault.content, Service(0).local_actor());
  }
  table.ExpectOneGame();
  // Checked once the game has ended, so that a fault left in the queue would still show up here.
  EXPECT_EQ(table.Room(Device(1)).pending(), 0u);
}

TEST_P(TableDisruptionsAnywhere, ASeatLeavingMidGameIsTakenOutAlikeEverywhere) {
  ASSERT_TRUE(table.Meet(3, MyGameType::FourPlayer));
  PlayUntilRolls(0, 30);
  // The leaver's seat is noted while its device is still at the table, since the other boards are
  // asked about it afterwards.
  const int leaver = SeatOf(2);
  {
    engine::App::Scope scope(*Device(2).app);
    table.Gui(Device(2)).LeaveGame(true);
  }
  table.ExpectOneGame();
  // Either mark will do, because a seat that had already finished need not be recorded as left.
  // Only the two devices that stayed are asked.
  for (int d : {0, 1}) EXPECT_TRUE(table.State(Device(d)).seat(leaver).left || table.State(Device(d)).seat(leaver).finished);
}

TEST_P(TableDisruptionsAnywhere, TheMasterLeavingDuringABotsTurnLeavesTheBotInStep) {
  ASSERT_TRUE(table.Meet(3, MyGameType::FourPlayer));
  ASSERT_TRUE(table.Rooms(Device(0)).is_master());
  const auto botTurn = [&] {
    // AllPlayersReady is tested first, so the current player is looked at only once the table is
    // ready. With no roll showing, the master leaves before the bot's roll is seen.
    auto& gui = table.Gui(Device(0));
    return gui.AllPlayersReady && gui.CurrentPlayer().isBot && !table.Table(Device(0)).rollShown();
  };
  PlayUntilRolls(0, 10);
  ASSERT_TRUE(table.RunUntil(botTurn, 600));
  const int master = SeatOf(0);
  {
    engine::App::Scope scope(*Device(0).app);
    table.Gui(Device(0)).LeaveGame(true);
  }
  // Half a second of frames lets the remaining devices hear of the departure and settle on a new
  // master.
  table.Run(0.5);
  // Either remaining device may take over, so the test does not depend on which one is chosen. The
  // session's roomOwner flag has to follow the room's choice.
  EXPECT_TRUE(table.Rooms(Device(1)).is_master() || table.Rooms(Device(2)).is_master());
  EXPECT_TRUE(table.Session(Device(1)).roomOwner || table.Session(Device(2)).roomOwner);
  table.ExpectOneGame();
  for (int d : {1, 2}) EXPECT_TRUE(table.State(Device(d)).seat(master).left);
}

// Runs each of these tests once per cloud, with the cloud's name as the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(EitherService, TableDisruptionsAnywhere,
                         ::testing::Values(CloudKind::inProcess, CloudKind::net),
                         [](const auto& test) { return std::string(testing_support::NameOf(test.param)); });

}  // namespace
