// The lobby's requests as the server receives them, and the room results' effect on the session.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/socket/lobby/LobbyFixture.h"

namespace {

using offlineplay::GameMode;
using offlineplay::GamePlayType;
using offlineplay::RoomStake;
using offlineplay::WIFI;

using RoomFlow = lobby_test::LobbyFixture;

// Calls every request once with distinct session values, so that a value sent under the wrong key
// shows up. The whole text is compared, which fixes the keys, their order and the numbers being
// sent as text.
TEST_F(RoomFlow, EachRequestCarriesTheSessionAsItIsAtTheCall) {
  auto& s = session();
  s.UserName = "Guest7";
  s._Wifi = WIFI::online;
  s._GameMode = GameMode::quick;
  s._GamePlayType = GamePlayType::two;
  s.table.stake = *RoomStake::Step(4);  // 1000 for 1800
  s.Points = 1500;
  s.Level = 3;
  s.Online_Multiplayer = {9, 4};
  s.Friend_Multiplayer = {1, 0};
  s.TokensCaptued = {12, 5};
  s.WonStreaks = {1, 3};
  auto& lobby = this->lobby();
  lobby.Check_Match_Way();
  lobby.CreateRoom();
  // No create result is sent in this test, so the room number is set by hand; the three room
  // requests after it must pick it up.
  s.RoomID = 42;
  lobby.Join_Room();
  lobby.RequestRoomInfo();
  lobby.LeaveRoom();
  lobby.UpdateUserInfo();
  lobby.GetUserInfo("B");
  lobby.Request_RankList("week");
  lobby.Request_Spin();
  lobby.Check_Referral_Code("AB12");
  lobby.Check_Referral_Bounce();
  // The history request reports the points passed to it, 1900, and not the session's 1500.
  lobby.AddGameHistory(1900);
  // One entry for each call, in call order. The key for the room differs between requests: leaving
  // uses "roomid", joining and asking for information use "roomID".
  const std::vector<std::string> expected = {
      R"(REQ_CHECK_ROOMS {"seat_limit":"2","game_mode":"quick","wifi_mode":"online","stake_money":"1000","win_money":"1800"})",
      R"(REQ_CREATE_ROOM {"username":"Guest7","room_title":"Guest7 has set a challenge","seat_limit":"2","status":"ready","game_mode":"quick","wifi_mode":"online","stake_money":"1000","win_money":"1800"})",
      R"(REQ_JOIN_ROOM {"username":"Guest7","roomID":"42","photo":"http://pics/p.png"})",
      R"(REQ_ROOM_INFO {"roomID":"42"})",
      R"(REQ_LEAVE_ROOM {"roomid":"42","username":"Guest7"})",
      R"(REQ_UPDATE_USERINFO {"username":"Guest7","points":"1500","level":"3","online_played":"9","online_won":"4","friend_played":"1","friend_won":"0","tokenscaptured_mine":"12","tokenscaptured_opponents":"5","wonstreaks_current":"1","wonstreaks_best":"3","avatar":"1"})",
      R"(REQ_USER_INFO {"username":"B"})",
      R"(REQ_RANK_LIST {"rank_type":"week"})",
      R"(REQ_SPIN {"username":"Guest7"})",
      R"(REQ_CHECK_REFFERAL {"username":"Guest7","referral":"AB12"})",
      R"(REQ_CHECK_REFFERAL_BOUNCE {"username":"Guest7"})",
      R"(REQ_GAME_HIST {"username":"Guest7","points":"1900"})",
  };
  EXPECT_EQ(sent(), expected);
  EXPECT_TRUE(logged("REACHED HERE"));
  EXPECT_TRUE(logged(R"(REQ_SPIN <== Event Called {"username":"Guest7"})"));
  // The bounce request is sent like the others, but its text must not turn up in any log line.
  for (const auto& line : app_->recent_log()) {
    EXPECT_EQ(line.find("REQ_CHECK_REFFERAL_BOUNCE <== Event Called"), std::string::npos) << "the bounce poll is logged";
  }
}

// Creating a private room draws a title, and the server's success appends the room number to it:
// title 1234567 with room 7 gives the code 12345677. Only then is the code shown.
TEST_F(RoomFlow, APrivateRoomsCodeIsItsSevenDigitTitleThenTheRoomNumber) {
  int codes_shown = 0;
  lobby().screens.show_room_code = [&] { ++codes_shown; };
  session()._Wifi = WIFI::privateRoom;
  lobby().CreateRoom();
  const std::string title = session().PrivateRoomId;
  // The first digit is never zero and the length is fixed, which lets the joining side split the
  // code after seven characters.
  EXPECT_TRUE(std::regex_match(title, std::regex("[1-9][0-9]{6}"))) << title;
  session()._Wifi = WIFI::vsComputer;
  lobby().CreateRoom();  // neither online nor private: no title
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_NE(requests[0].find("\"room_title\":\"" + title + "\""), std::string::npos) << requests[0];
  EXPECT_NE(requests[1].find(R"("room_title":"")"), std::string::npos) << requests[1];

  // Goes back to the private mode before the results arrive, because the effect of a success
  // depends on the session's mode: an online player would join at once.
  session()._Wifi = WIFI::privateRoom;
  hear("REQ_CREATE_ROOM_RESULT", R"({"result":"fail"})");
  // A failed creation leaves the title without a number and shows no code.
  EXPECT_EQ(session().PrivateRoomId, title);
  EXPECT_EQ(codes_shown, 0);
  hear("REQ_CREATE_ROOM_RESULT", R"({"result":"success","roomID":"7"})");
  EXPECT_EQ(session().RoomID, 7);
  EXPECT_EQ(session().PrivateRoomId, title + "7");
  EXPECT_EQ(codes_shown, 1);
  EXPECT_EQ(sent().size(), 2U) << "the creator of a private room joins only from the share panel";
}

// The handler works through the message in order: the bot flag, the bot id, then the result. The
// bot settings are therefore stored even when no room was found.
TEST_F(RoomFlow, TheRoomCheckKeepsTheBotSettingsBeforeLookingAtTheResult) {
  session()._Wifi = WIFI::online;
  session().UserName = "Guest7";
  hear("REQ_CHECK_ROOMS_RESULT", R"({"result":"fail","isBotsActive":"1","botId":"3"})");
  EXPECT_EQ(app_->prefs().get_int("IsBotOn", -1), 1);
  EXPECT_EQ(app_->prefs().get_int("BotID", -1), 3);
  ASSERT_EQ(sent().size(), 1U);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(sent().back().rfind("REQ_CREATE_ROOM ", 0), 0U) << "no room found: one is created";

  // A bad bot id: the flag before it is kept, the rest is dropped.
  hear("REQ_CHECK_ROOMS_RESULT", R"({"result":"success","isBotsActive":"0","botId":4,"roomID":"8"})");
  EXPECT_EQ(app_->prefs().get_int("IsBotOn", -1), 0);
  EXPECT_EQ(app_->prefs().get_int("BotID", -1), 3);
  // The message names room 8 and reports success, but reading stopped at the bot id, so the room
  // is not taken.
  EXPECT_EQ(session().RoomID, 0);
  EXPECT_TRUE(logged(R"(REQ_CHECK_ROOMS_RESULT dropped: key "botId" is not a text)"));

  hear("REQ_CHECK_ROOMS_RESULT", R"({"result":"success","isBotsActive":"1","botId":"2","roomID":"8"})");
  EXPECT_EQ(session().RoomID, 8);
  const auto requests = sent();
  // The create request from the first message and the join from the third; the dropped message in
  // between sent nothing.
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests.back(), R"(REQ_JOIN_ROOM {"username":"Guest7","roomID":"8","photo":"http://pics/p.png"})");
}

// Follows the two records of a room: Users holds every member including the player, while players
// and playerPhotos hold the others only, with matching indexes. A list for the current room
// replaces both, and one for another room touches neither.
TEST_F(RoomFlow, MemberListsAreRebuiltForTheCurrentRoomOnly) {
  auto& s = session();
  s.UserName = "Guest7";
  s._Wifi = WIFI::online;
  s.RoomID = 5;
  // A leftover member shows whether a list was ignored, in which case it stays, or applied, in
  // which case it is gone.
  s.Users = {{"Old", 1, 1, {}}};
  std::vector<std::tuple<int, std::string, std::string>> found;
  std::vector<int> left;
  lobby().screens.find_player = [&](int i, const offlineplay::FoundPlayer& member) {
    found.emplace_back(i, member.name, member.photo);
  };
  lobby().screens.leave_player = [&](int i) { left.push_back(i); };

  hear("REQ_USERLIST_ROOM_RESULT", R"({"roomid":"6","userlist":[{"username":"X","photo":"","points":"1","level":"1"}]})");
  ASSERT_EQ(s.Users.size(), 1U);
  EXPECT_EQ(s.Users[0].name, "Old");
  EXPECT_TRUE(lobby().players.empty());

  hear("REQ_USERLIST_ROOM_RESULT",
       R"({"roomid":"5","userlist":[{"username":"B","photo":"pb","points":"10","level":"1"},)"
       R"({"username":"Guest7","photo":"","points":"1500","level":"3"},{"username":"C","photo":"pc","points":"0","level":"2"}]})");
  ASSERT_EQ(s.Users.size(), 3U);
  EXPECT_EQ(s.Users[1].name, "Guest7");  // the player stays a member
  EXPECT_EQ(s.Users[1].points, 1500);
  EXPECT_EQ(lobby().players, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(lobby().playerPhotos, (std::vector<std::string>{"pb", "pc"}));
  EXPECT_TRUE(found.empty()) << "the search screen hears of them a second later";
  // 70 frames of 1/60 second are about 1.17 seconds, enough for the delayed reports to run.
  run_frames(70);  // over a second of game time
  EXPECT_EQ(found, (std::vector<std::tuple<int, std::string, std::string>>{{0, "B", "pb"}, {1, "C", "pc"}}));

  hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"success","username":"B","message":"left"})");
  // The name and the photo are removed together, so C moves from index 1 to 0 with its own photo.
  EXPECT_EQ(lobby().players, (std::vector<std::string>{"C"}));
  EXPECT_EQ(lobby().playerPhotos, (std::vector<std::string>{"pc"}));
  // The screen is told the index the player had before the removal.
  EXPECT_EQ(left, (std::vector<int>{0}));
  hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"success","username":"Nobody","message":"left"})");
  // A name that is not in the list removes nobody, and the screen is not told.
  EXPECT_EQ(left.size(), 1U);

  // A bad member: those before it are taken, the rest of the handler is skipped.
  found.clear();
  hear("REQ_USERLIST_ROOM_RESULT",
       R"({"roomid":"5","userlist":[{"username":"D","photo":"","points":"1","level":"1"},)"
       R"({"username":"E","photo":"","points":1,"level":"1"}]})");
  // Old entries are cleared before the members are read, so only D is left: E's points came as a
  // number where text is required.
  ASSERT_EQ(s.Users.size(), 1U);
  EXPECT_EQ(s.Users[0].name, "D");
  EXPECT_EQ(lobby().players, (std::vector<std::string>{"D"}));
  run_frames(70);  // over a second of game time
  // The reports to the search screen are arranged after the whole list has been read, so a list
  // that breaks off leaves even D unreported.
  EXPECT_TRUE(found.empty());
}

// Sends room information from unusable to complete and checks how far each message gets. A usable
// one sets the variant, the terms and the seats, and then starts the join.
TEST_F(RoomFlow, RoomInfoTakesOverAPrivateRoomsSettings) {
  auto& s = session();
  s.UserName = "Guest7";
  s.RoomID = 31;
  s._GameMode = GameMode::quick;
  int joins_started = 0;
  lobby().screens.private_join_started = [&] { ++joins_started; };

  // No such room, and seat counts no board has: nothing changes.
  for (const char* none : {R"({"seatlimit":0,"gamemode":"arrow","stakemoney":"1","winmoney":"2"})",
                           R"({"seatlimit":9,"gamemode":"arrow","stakemoney":"1","winmoney":"2"})"}) {
    hear("REQ_ROOM_INFO_RESULT", none);
    EXPECT_EQ(s._GameMode, GameMode::quick) << none;
    // Both the variant and the terms in these messages are readable, so an unchanged session shows
    // that the seat count is judged before either is stored.
    EXPECT_EQ(s.RoomStakeMoney(), 0) << none;
    EXPECT_EQ(s._GamePlayType, GamePlayType::two) << none;
  }
  EXPECT_TRUE(sent().empty());

  // An unknown variant keeps the current one; seats, stake and prize are taken, as told when the
  // stake table has no such step.
  hear("REQ_ROOM_INFO_RESULT", R"({"seatlimit":4,"gamemode":"tournament","stakemoney":"12000","winmoney":"45000"})");
  EXPECT_EQ(s._GameMode, GameMode::quick);
  EXPECT_EQ(s.RoomStakeMoney(), 12000);
  EXPECT_EQ(s.RoomWinMoney(), 45000);
  // Amounts that match no step are kept as they came, and the stake then has no step number.
  EXPECT_EQ(s.table.stake.step(), std::nullopt);
  EXPECT_EQ(s._GamePlayType, GamePlayType::four);
  EXPECT_EQ(joins_started, 1);
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        R"(REQ_JOIN_ROOM {"username":"Guest7","roomID":"31","photo":"http://pics/p.png"})"}));

  // A stake sent as a number: the variant before it is taken, nothing after.
  hear("REQ_ROOM_INFO_RESULT", R"({"seatlimit":6,"gamemode":"arrow","stakemoney":500,"winmoney":"9"})");
  // The variant is stored before the stake is read and the seats after it. That is why arrow is
  // taken while the seats stay at four, although 6 was a usable count.
  EXPECT_EQ(s._GameMode, GameMode::arrow);
  EXPECT_EQ(s.RoomStakeMoney(), 12000);
  EXPECT_EQ(s._GamePlayType, GamePlayType::four);
  EXPECT_EQ(joins_started, 1);
  EXPECT_EQ(sent().size(), 1U);

  // Terms the stake table lists are that step of it.
  hear("REQ_ROOM_INFO_RESULT", R"({"seatlimit":2,"gamemode":"classic","stakemoney":"500","winmoney":"900"})");
  // 500 for 900 is step 3, the one below the 1000 for 1800 used in the first test.
  EXPECT_EQ(s.table.stake.step(), 3U);
  EXPECT_EQ(s.RoomWinMoney(), 900);
  EXPECT_EQ(joins_started, 2);
}

// Entering the completed room costs the stake at once, 1500 - 1000 = 500, and the new total goes
// straight to the server. Being in the room already costs nothing and sends nothing.
TEST_F(RoomFlow, ACompleteRoomTakesTheStakeAndReportsIt) {
  auto& s = session();
  s.UserName = "Guest7";
  s.Points = 1500;
  s.table.stake = *RoomStake::Step(4);  // a stake of 1000
  int completed = 0;
  lobby().screens.room_complete = [&] { ++completed; };
  hear("REQ_ENTER_ROOM_RESULT", R"({"result":"already in room"})");
  EXPECT_TRUE(logged("You can't enter room because you are in this room"));
  EXPECT_EQ(s.Points, 1500);
  EXPECT_TRUE(sent().empty());

  hear("REQ_ENTER_ROOM_RESULT", R"({"result":"success"})");
  EXPECT_EQ(s.Points, 500);
  EXPECT_EQ(completed, 1);
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 1U);
  // Only the start is compared, up to the points that have just changed; the full list of fields
  // is checked in the first test.
  EXPECT_EQ(requests[0].rfind(R"(REQ_UPDATE_USERINFO {"username":"Guest7","points":"500",)", 0), 0U) << requests[0];
}

}  // namespace
