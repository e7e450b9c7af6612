// The online table on one device, its server scripted: seats, turns, announced rolls and moves,
// departures, the connection watch, pauses and the end of the game.

#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/TableNames.h"
#include "tests/app/socket/table/online/OnlineTableFixture.h"

namespace table_testing {
namespace {

using offlineplay::OnlineTableController;
using rules::socket::PawnPlace;
namespace names = offlineplay::names;

struct TurnCase {
  std::vector<std::string> listed;
  std::vector<std::string> seats;
  // The seat, after turning, of the member the server listed first.
  int firstTurnId;
};

// The list is rotated, not sorted. With "me" at index 2 of four, seat i takes entry (i + 2) % 4,
// which gives me, D, B, C, and B, listed first, lands on seat 2.
TEST(TurnMembersTest, ThePlayerSitsFirstAndTheOthersFollowInTheServersOrder) {
  const std::vector<TurnCase> cases = {
      {{"B", "C", "me", "D"}, {"me", "D", "B", "C"}, 2},
      {{"me", "B"}, {"me", "B"}, 0},
      {{"B", "me"}, {"me", "B"}, 1},
      {{"B", "C", "D", "E", "F", "me"}, {"me", "B", "C", "D", "E", "F"}, 1},
      {{"B", "C"}, {"B", "C"}, 0},  // the player is not listed: nothing turns
  };
  for (const auto& c : cases) {
    std::vector<offlineplay::UserInfo> users;
    for (const auto& name : c.listed) users.push_back({name, 0, 0, {}});
    const auto turned = OnlineTableController::TurnMembers(users, "me");
    std::vector<std::string> names;
    for (const auto& user : turned.members) names.push_back(user.name);
    EXPECT_EQ(names, c.seats) << c.listed.front();
    EXPECT_EQ(turned.firstTurnId, c.firstTurnId) << c.listed.front();
  }
}

TEST_F(OnlineTableTest, TheTableStartsWithProfilesAndAStartingHandBack) {
  Open({.members = {"B", "C", "me", "D"}});
  EXPECT_TRUE(table().Loading->active_self());
  EXPECT_EQ(table().TurnId(), 2);
  EXPECT_EQ(seat(1).NickNameLabel->text, "D");
  EXPECT_EQ(table().UserDetails[3].username, "C");
  // One profile request per member, the player included, sent in seat order: entry 1 is D, not the
  // C of the server's list.
  ASSERT_EQ(socket->sent_as("REQ_USER_INFO").size(), 4u);
  EXPECT_EQ(socket->sent_as("REQ_USER_INFO")[1].at("username").as_string(), "D");
  ASSERT_EQ(socket->sent_as("REQ_TURNUSER").size(), 1u);
  // No die has been thrown yet, so the starting hand-back carries 0.
  EXPECT_EQ(last_text("REQ_TURNUSER", "dice"), "0");
  EXPECT_EQ(last_text("REQ_TURNUSER", "roomid"), "77");
  EXPECT_EQ(last_text("REQ_TURNUSER", "username"), "me");
}

TEST_F(OnlineTableTest, TheServersDieIsRolledAnnouncedAndShown) {
  Open();
  GiveTurn("me", 6);
  EXPECT_FALSE(table().Loading->active_self());
  EXPECT_TRUE(seat(0).DiceController->isTurn);
  EXPECT_FALSE(seat(1).DiceController->isTurn);
  // Stands in for the player's tap. The 6 sent and shown is the one the server gave with the turn.
  seat(0).DiceController->Dice_Roll();
  ASSERT_EQ(socket->sent_as("REQ_ROLL_DICE").size(), 1u);
  EXPECT_EQ(last_text("REQ_ROLL_DICE", "dice"), "6");
  EXPECT_EQ(last_text("REQ_ROLL_DICE", "roller"), "me");
  Tick(0.6);
  EXPECT_EQ(seat(0).DiceController->diceValue->get_component<ui::Sprite>()->picture, "Dice6");
  // All pawns in the yard: the six brings the first one out by itself, and says so.
  Tick(1);
  ASSERT_EQ(socket->sent_as("REQ_MOVE_TOKEN").size(), 1u);
  EXPECT_EQ(last_text("REQ_MOVE_TOKEN", "status"), "startmove");
  EXPECT_EQ(last_text("REQ_MOVE_TOKEN", "path"), "0");
  EXPECT_EQ(table().state().pawn(0, 0).place, PawnPlace::board);
  // The hand-back tells the server the seat plays again.
  EXPECT_EQ(last_text("REQ_TURNUSER", "dice"), "6");
}

TEST_F(OnlineTableTest, AnotherPlayersAnnouncedMovesAreReplayedWithoutBeingSentAgain) {
  Open();
  GiveTurn("B", 6);
  // The turn message only names the seat and its die; the roll has to be heard and played out
  // before the move can follow.
  HearRoll("B", 6);
  socket->hear("REQ_MOVE_TOKEN_RESULT", R"({"status":"startmove","mover":"B","path":"0"})");
  Tick(1);
  EXPECT_EQ(table().state().pawn(1, 0).place, PawnPlace::board);
  EXPECT_EQ(seat(1).PawnsMoved().size(), 1u);
  GiveTurn("B", 3);
  HearRoll("B", 3);
  socket->hear("REQ_MOVE_TOKEN_RESULT", R"({"status":"pathmove","mover":"B","path":"0"})");
  Tick(2);
  // The pawn came out at index 0, so a three takes it to 3.
  EXPECT_EQ(table().state().pawn(1, 0).index, 3u);
  // The moves were B's own announcements; sending them on from here would report them twice.
  EXPECT_TRUE(socket->sent_as("REQ_ROLL_DICE").empty());
  EXPECT_TRUE(socket->sent_as("REQ_MOVE_TOKEN").empty());
  // A move naming a pawn the seat does not have changes nothing.
  GiveTurn("B", 4);
  HearRoll("B", 4);
  const auto before = table().state();
  socket->hear("REQ_MOVE_TOKEN_RESULT", R"({"status":"pathmove","mover":"B","path":"3"})");
  // Long enough for a delayed reaction to the bad move to show up as well.
  Tick(11);
  EXPECT_EQ(table().state().pawn(1, 0).index, before.pawn(1, 0).index);
}

TEST_F(OnlineTableTest, AMemberWhoLeftIsIgnoredAndTheOthersKeepTheirSeats) {
  Open({.members = {"B", "C", "me", "D"}});
  // The seats are me, D, B, C, so B is seat 2 and C seat 3. Both must keep these numbers after B
  // has gone.
  const int b = seat_of("B");
  const int c = seat_of("C");
  socket->hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"success","username":"B","message":"left"})");
  EXPECT_TRUE(seat(b).node().find(names::kLeave)->active_self());
  EXPECT_FLOAT_EQ(seat(b).DiceController->diceInit->opacity(), 0.5f);
  GiveTurn("B", 2);
  // The server may still name someone who has left; the turn is not opened for that seat.
  EXPECT_FALSE(seat(b).DiceController->isTurn);
  GiveTurn("C", 2);
  EXPECT_TRUE(seat(c).DiceController->isTurn);
  EXPECT_EQ(table().TurnId(), c);
  // A failed or unknown departure changes nothing.
  socket->hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"failed","username":"D"})");
  socket->hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"success","username":"X"})");
  EXPECT_FALSE(seat(seat_of("D")).node().find(names::kLeave)->active_self());
  // The ranking says who left.
  socket->hear("GAME_END", "{}");
  EXPECT_EQ(table().RankNote->text, "B left the game");
}

TEST_F(OnlineTableTest, ALostConnectionCountsUpAndTheAnswerToTheReconnectResumes) {
  Open();
  GiveTurn("me", 2);
  Tick(0.5);
  EXPECT_FALSE(seat(0).Paused);
  socket->up = false;
  std::vector<std::string> counts;
  for (int frame = 0; frame < 200; ++frame) {
    app->tick(0.05);
    // Keeps a text only when it changes, so 200 frames shrink to one entry per second shown, and
    // the last, after ten seconds, is "00:10".
    if (counts.empty() || counts.back() != online().Timer->text) counts.push_back(online().Timer->text);
  }
  EXPECT_TRUE(shown(names::kMyConnectError));
  EXPECT_FALSE(shown(names::kOpponentConnectError));
  EXPECT_TRUE(seat(0).Paused);
  EXPECT_EQ(counts[1], "00:01");
  EXPECT_EQ(counts.back(), "00:10");
  EXPECT_TRUE(online().Timer->node().active_self());

  // The new id is in place before the channel comes up, as a real reconnect brings a new session.
  socket->sessionId = "sid-2";
  socket->up = true;
  app->tick(0.05);
  // The server knows the player by the old id, so that one must be sent before the table takes
  // over "sid-2", which is checked a frame later.
  EXPECT_EQ(last_text("RECONNECTED", "old_socketID"), "sid-1");
  EXPECT_EQ(last_text("RECONNECTED", "username"), "me");
  app->tick(0.05);
  EXPECT_EQ(online().socketID, "sid-2");
  // An empty status means no move was missed, so the answer only ends the count, hides the notice
  // and lets the seat's dial run on.
  socket->hear("RECONNECT_RESULT", R"({"roomid":77,"reconnecter":"me","status":"","mover":"","path":""})");
  EXPECT_FALSE(online().countingDown());
  EXPECT_FALSE(online().Timer->node().active_self());
  EXPECT_FALSE(app->find(names::kDisconnectedPanel)->active_self());
  EXPECT_FALSE(seat(0).Paused);
}

TEST_F(OnlineTableTest, AConnectionThatStaysDownLeavesTheTableAtFifty) {
  Open();
  socket->up = false;
  // Brackets the limit closely: the table still stands after 49.4 seconds and is gone 0.4 seconds
  // later.
  Tick(49.4);
  ASSERT_NE(offlineplay::LudoRoundController::Find(*app), nullptr);
  EXPECT_EQ(online().Timer->text, "00:49");
  Tick(0.4);
  EXPECT_EQ(offlineplay::LudoRoundController::Find(*app), nullptr);
  // Leaving a running game counts it as lost (the requests are dropped while down).
  EXPECT_EQ(socket->sent_as("REQ_LEAVE_ROOM").size(), 1u);
  EXPECT_EQ(last_text("REQ_UPDATE_USERINFO", "wonstreaks_current"), "0");
}

TEST_F(OnlineTableTest, AReconnectingPlayerReplaysTheTurnItMissed) {
  Open();
  GiveTurn("B", 6);
  // B's roll was never heard here. The answer names only the move, so the table must first roll
  // the 6 that came with the turn.
  socket->hear("RECONNECT_RESULT", R"({"roomid":77,"reconnecter":"me","status":"startmove","mover":"B","path":"0"})");
  Tick(1);
  // After a second the die is down but the pawn has not moved; roll and move are played one after
  // the other.
  EXPECT_TRUE(seat(1).DiceController->isRolled);
  EXPECT_EQ(table().state().pawn(1, 0).place, PawnPlace::yard);
  Tick(3.5);
  EXPECT_EQ(table().state().pawn(1, 0).place, PawnPlace::board);
  EXPECT_EQ(online().log->text, "@ start move after dice@6");
}

TEST_F(OnlineTableTest, AnotherDevicesPauseHoldsEverySeatUntilItResumes) {
  Open();
  GiveTurn("B", 2);
  Tick(0.5);
  // Room 78 is not this table's, so its pause must not raise the notice.
  socket->hear("REQ_PAUSE_RESULT", R"({"roomid":"78"})");
  EXPECT_FALSE(app->find(names::kDisconnectedPanel)->active_self());
  socket->hear("REQ_PAUSE_RESULT", R"({"roomid":"77"})");
  EXPECT_TRUE(shown(names::kOpponentConnectError));
  EXPECT_FALSE(shown(names::kMyConnectError));
  EXPECT_TRUE(seat(1).Paused);
  socket->hear("REQ_RESUME_RESULT", R"({"roomid":"77"})");
  EXPECT_FALSE(app->find(names::kDisconnectedPanel)->active_self());
  EXPECT_FALSE(seat(1).Paused);

  // The device's own pause shows the player's side of the notice and is told to the server; coming
  // back hides it and sends one resume.
  online().OnApplicationPause(true);
  EXPECT_TRUE(shown(names::kMyConnectError));
  EXPECT_EQ(last_text("REQ_PAUSE", "roomid"), "77");
  online().OnApplicationPause(false);
  EXPECT_FALSE(app->find(names::kDisconnectedPanel)->active_self());
  EXPECT_EQ(socket->sent_as("REQ_RESUME").size(), 1u);
}

TEST_F(OnlineTableTest, TheServersEndSettlesOnceWithThePlayerFirst) {
  Open({.members = {"B", "me"}, .roomWinMoney = 100});
  session().Points = 500;
  socket->hear("GAME_END", "{}");
  // The repeat must change nothing: 500 points and a prize of 100 make 600, not 700, and only one
  // update is sent.
  socket->hear("GAME_END", "{}");
  // Ranking holds seat numbers, and the player is seat 0 although the server listed B first.
  EXPECT_EQ(table().Ranking, (std::vector<int>{0, 1}));
  EXPECT_EQ(session().Points, 600);
  EXPECT_EQ(last_text("REQ_GAME_HIST", "points"), "100");
  EXPECT_EQ(session().Online_Multiplayer.won, 1);
  EXPECT_EQ(session().WonStreaks.current, 1);
  EXPECT_EQ(session().WonStreaks.best, 1);
  EXPECT_EQ(socket->sent_as("REQ_UPDATE_USERINFO").size(), 1u);
  EXPECT_EQ(last_text("REQ_UPDATE_USERINFO", "online_won"), "1");
  EXPECT_EQ(table().RankNote->text, "") << "nobody left";
  // Two seconds later the popup shows and the table hears no more of the game; the server,
  // which has settled it, is asked for the player's figures, and what it says is shown.
  Tick(2.1);
  EXPECT_TRUE(table().GameEndPopup->active_self());
  EXPECT_EQ(socket->handlers("REQ_TURNUSER_RESULT"), 0u);
  // Two requests went out when the table opened, one per member; the third is the one made after
  // the end.
  ASSERT_EQ(socket->sent_as("REQ_USER_INFO").size(), 3u);
  EXPECT_EQ(last_text("REQ_USER_INFO", "username"), "me");
  HearOwnProfile(590, 4, 2);
  // The server's 590 replaces the 600 reckoned here; its figures are taken over, not added.
  EXPECT_EQ(session().Points, 590);
  EXPECT_EQ(table().MyPoints->text, "590");
  EXPECT_EQ(session().Online_Multiplayer.played, 4);
  EXPECT_EQ(session().WonStreaks.best, 2);
  table().CloseRankingPanel();
  EXPECT_EQ(last_text("Game_Fore_End", "roomid"), "77");
  Tick(0.6);
  // Leaving after the ranking does not count the game again.
  EXPECT_EQ(socket->sent_as("REQ_UPDATE_USERINFO").size(), 1u);
  EXPECT_EQ(socket->sent_as("REQ_LEAVE_ROOM").size(), 1u);
}

TEST_F(OnlineTableTest, APrivateRoomWithoutPrizeResetsTheStreakAndCountsFriendGames) {
  Open({.members = {"B", "me"}, .mode = offlineplay::WIFI::privateRoom});
  // A running streak of 3 with a best of 5, so a reset can be told apart from a value left alone.
  session().WonStreaks = {3, 5};
  socket->hear("GAME_END", "{}");
  EXPECT_EQ(session().Friend_Multiplayer.played, 1);
  // Without prize money the end does not count as won: the game is added to those played, the
  // streak falls to 0 and the best stays at 5.
  EXPECT_EQ(session().Friend_Multiplayer.won, 0);
  EXPECT_EQ(session().WonStreaks.current, 0);
  EXPECT_EQ(session().WonStreaks.best, 5);
  EXPECT_TRUE(socket->sent_as("REQ_GAME_HIST").empty());
}

TEST_F(OnlineTableTest, ProfilesFillTheSeatsRecords) {
  Open();
  socket->hear("GET_USERINFO_RESULT",
               R"({"result":"success","username":"B","userid":"42","photo":"","points":900,"level":3,)"
               R"("referral_count":1,"online_multiplayer":{"played":10,"won":4},"friend_multiplayer":{"played":2,"won":1},)"
               R"("tokens_captured":{"mine":5,"opponents":6},"won_streaks":{"current":2,"best":3}})");
  // Z sits at no seat, so this answer must be dropped; the last check shows that it did not land
  // in the player's record.
  socket->hear("GET_USERINFO_RESULT", R"({"result":"success","username":"Z","userid":"9"})");
  const auto& b = table().UserDetails[1];
  EXPECT_EQ(b.userid, "42");
  EXPECT_EQ(b.points, 900);
  EXPECT_EQ(b.online_multiplayer.won, 4);
  EXPECT_EQ(b.won_streaks.best, 3);
  EXPECT_TRUE(table().UserDetails[0].userid.empty());
}

}  // namespace
}  // namespace table_testing
