// The channel's holder and the lobby's handlers across scene changes, and when events run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/socket/lobby/LobbyFixture.h"
#include "tests/interop/Eventually.h"

namespace {

using lobby_test::kMenuScene;
using lobby_test::kTableScene;
using offlineplay::WIFI;

using Channel = lobby_test::LobbyFixture;

// The server sends room numbers as text; the session keeps them as integers, so "42" here is
// compared with 42 below.
constexpr char kCreated42[] = R"({"result":"success","roomID":"42"})";
constexpr char kCreated77[] = R"({"result":"success","roomID":"77"})";

// The connection outlives the menu scene but the lobby's handlers do not. The same event is
// therefore sent in the menu, at the table and in the menu again, and only the first and last may
// change the session.
TEST_F(Channel, LobbyHandlersLiveExactlyAsLongAsTheMenuScene) {
  session()._Wifi = WIFI::online;
  session().UserName = "Guest7";
  hear("REQ_CREATE_ROOM_RESULT", kCreated42);
  EXPECT_EQ(session().RoomID, 42);
  EXPECT_TRUE(logged(std::string("REQ_CREATE_ROOM_RESULT <== SOCKET RECIEVED ") + kCreated42));

  load(kTableScene);
  hear("REQ_CREATE_ROOM_RESULT", kCreated77);
  EXPECT_EQ(session().RoomID, 42) << "a handler of the destroyed lobby ran";

  // Back in the menu: the room fields start afresh and the handlers are there again.
  session().PrivateRoomId = "1234567";
  // These fields get values other than their defaults so that the reload visibly resets them.
  session().table.stake = *offlineplay::RoomStake::Step(1);
  session().Users = {{"B", 1, 1, {}}};
  load(kMenuScene);
  EXPECT_EQ(session().RoomID, 0);
  EXPECT_EQ(session().PrivateRoomId, "");
  EXPECT_EQ(session().table.stake.step(), 0u);
  EXPECT_TRUE(session().Users.empty());
  hear("REQ_CREATE_ROOM_RESULT", kCreated77);
  EXPECT_EQ(session().RoomID, 77);
  // Each handled success made the online player join that room. Two joins for three replies show
  // that the one heard at the table had no effect.
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        R"(REQ_JOIN_ROOM {"username":"Guest7","roomID":"42","photo":"http://pics/p.png"})",
                        R"(REQ_JOIN_ROOM {"username":"Guest7","roomID":"77","photo":"http://pics/p.png"})"}));
}

// The menu scene builds a SocketManager every time it loads, so returning to it makes a second one
// beside the survivor.
TEST_F(Channel, ASecondHolderDisappearsAndLeavesTheFirstConnectionAlone) {
  offlineplay::SocketManager* first = &holder();
  const std::string sid = first->GetSocketClient()->session_id();
  load(kTableScene);
  load(kMenuScene);
  app_->tick(1.0 / 60);
  EXPECT_EQ(&holder(), first);
  int holders = 0;
  // A destroyed root may still be in the list, so it is left out of the count.
  for (const auto& root : app_->roots()) holders += root->name() == "SocketManager" && !root->destroyed() ? 1 : 0;
  EXPECT_EQ(holders, 1);
  EXPECT_TRUE(first->GetSocketClient()->is_connected());
  EXPECT_EQ(first->GetSocketClient()->session_id(), sid);
  hear("REQ_CREATE_ROOM_RESULT", kCreated42);  // the connection still carries events
  EXPECT_EQ(session().RoomID, 42);
  EXPECT_TRUE(handler_.disconnects().empty());
  // Connections are numbered from zero and the fixture took number 0, so number 1 would be a
  // second holder having connected.
  EXPECT_FALSE(handler_.wait_connection(1, std::chrono::milliseconds(200)));
}

TEST_F(Channel, TheHolderClosesTheConnectionWhenTheAppEnds) {
  app_.reset();
  const auto gone = handler_.wait_disconnect(lobby_test::kWait);
  ASSERT_TRUE(gone);
  // Socket.IO gives this reason when the client itself says goodbye, as opposed to a transport
  // that just drops.
  EXPECT_EQ(gone->reason, "client namespace disconnect");
}

// The result depends on the order: the list for room 5 is accepted only if the create result has
// already set RoomID to 5, and the list for room 6 is then ignored.
TEST_F(Channel, EventsRunOnTheFrameLoopInArrivalOrder) {
  session().UserName = "Guest7";
  session()._Wifi = WIFI::vsComputer;
  push("REQ_CREATE_ROOM_RESULT", {{"result", "success"}, {"roomID", "5"}});
  const auto list_of = [](const char* room, const char* name) {
    return boost::json::object{
        {"roomid", room},
        {"userlist", boost::json::array{boost::json::object{{"username", name}, {"photo", ""}, {"points", "1"}, {"level", "2"}}}}};
  };
  push("REQ_USERLIST_ROOM_RESULT", list_of("5", "B"));
  push("REQ_USERLIST_ROOM_RESULT", list_of("6", "C"));
  // Arrived, but nothing runs until the device's next frame.
  ASSERT_TRUE(interop::eventually([&] { return *delivered_ == pushed_; }, lobby_test::kWait));
  // Leaves time for a handler wrongly run off the frame loop to show its effect.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(session().RoomID, 0);
  EXPECT_TRUE(session().Users.empty());
  // A single frame runs all three waiting events.
  settle();
  EXPECT_EQ(session().RoomID, 5);
  ASSERT_EQ(session().Users.size(), 1U);
  EXPECT_EQ(session().Users[0].name, "B");
  EXPECT_EQ(session().Users[0].points, 1);
  EXPECT_EQ(session().Users[0].level, 2);
}

}  // namespace
