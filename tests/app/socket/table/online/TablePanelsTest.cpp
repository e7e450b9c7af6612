// The quick chat, the rewarded video and the profile card at an online table.

#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/AdsScript.h"
#include "app/socket/table/ChatPanelController.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/TableNames.h"
#include "tests/app/socket/table/online/OnlineTableFixture.h"

namespace table_testing {
namespace {

namespace names = offlineplay::names;

class TablePanelsTest : public OnlineTableTest {
 protected:
  offlineplay::ChatPanelController& chat() const {
    return *app->find("UI Root/Camera/ChatPanel")->get_component<offlineplay::ChatPanelController>();
  }
  ui::Button& phrase(int i) const {
    return *chat().MessageGrid->node().child(static_cast<std::size_t>(i)).get_component<ui::Button>();
  }
  ui::Button& emoji(int i) const {
    return *chat().EmojiGrid->node().child(static_cast<std::size_t>(i)).get_component<ui::Button>();
  }
  engine::Node& bubble(int seatIndex, int which) const { return seat(seatIndex).Chat->child(static_cast<std::size_t>(which)); }
};

TEST_F(TablePanelsTest, OnePhraseAtMostEveryTwoAndAHalfSecondsAndTheSentOneClosesThePanel) {
  Open();
  auto& panels = *offlineplay::GameUIController::Find(*app);
  panels.OpenChat();
  ASSERT_TRUE(panels.isOpenAnyPanel);
  ASSERT_TRUE(phrase(0).click());
  EXPECT_FALSE(panels.isOpenAnyPanel) << "sending closes the panel";
  ASSERT_TRUE(phrase(1).click());
  ASSERT_EQ(socket->sent_as("REQ_CHAT").size(), 1u);
  EXPECT_EQ(last_text("REQ_CHAT", "message"), "Hello.");
  EXPECT_EQ(last_text("REQ_CHAT", "username"), "me");
  EXPECT_EQ(last_text("REQ_CHAT", "roomid"), "77");
  Tick(2.6);
  emoji(3).click();
  ASSERT_EQ(socket->sent_as("REQ_CHAT").size(), 2u);
  EXPECT_EQ(last_text("REQ_CHAT", "message"), "3");
}

TEST_F(TablePanelsTest, MessagesShowAsBubblesBesideTheSenderForTwoSeconds) {
  Open();
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"B","message":"3"})");
  EXPECT_TRUE(bubble(1, 1).active_self());
  EXPECT_FALSE(bubble(1, 0).active_self());
  EXPECT_EQ(bubble(1, 1).get_component<ui::Sprite>()->picture, "emoji_3");
  Tick(2.1);
  EXPECT_FALSE(bubble(1, 1).active_self());

  socket->hear("REQ_CHAT_RESULT", R"({"result":"failed","username":"me","message":"Hi."})");
  EXPECT_FALSE(bubble(0, 0).active_self());
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"me","message":"Good luck."})");
  EXPECT_TRUE(bubble(0, 0).active_self());
  EXPECT_EQ(bubble(0, 0).get_component_in_children<ui::Label>()->text, "Good luck.");
  EXPECT_EQ(bubble(0, 0).get_component<ui::Sprite>()->picture, "toast") << "a phrase shows on a bubble";
  // Someone not at the table, or an emoji that does not exist, shows nothing.
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"Z","message":"1"})");
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"B","message":"99"})");
  EXPECT_FALSE(bubble(1, 1).active_self());
}

TEST_F(TablePanelsTest, AWatchedVideoPaysAndEveryVideoSendsTheRecord) {
  Open();
  auto& ads = *table().adsmanager;
  std::vector<std::pair<int, int>> counted;
  ads.profileManage = [&](int target, int current) { counted.emplace_back(current, target); };
  session().Points = 1000;
  ads.ShowRewardedVideo();
  EXPECT_EQ(session().Points, 1300);
  EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{1000, 1300}}));
  EXPECT_EQ(last_text("REQ_UPDATE_USERINFO", "points"), "1300");

  headless::ads(*app).rewarded_watched_to_end = false;
  ads.ShowRewardedVideo();
  EXPECT_EQ(session().Points, 1300);
  EXPECT_EQ(socket->sent_as("REQ_UPDATE_USERINFO").size(), 2u);
}

// A search that turned to computer seats: they are marked and have no card; the player's own
// card and balance are the server's, asked for when the table opens; nothing is at stake.
TEST_F(TablePanelsTest, TheComputerFallbackMarksTheComputerSeatsAndShowsTheServersFiguresOfThePlayer) {
  Open({.members = {"me", "Bot"}, .mode = offlineplay::WIFI::vsComputer, .roomWinMoney = 90, .botFallback = true});
  ASSERT_EQ(socket->sent_as("REQ_USER_INFO").size(), 1u);
  EXPECT_EQ(last_text("REQ_USER_INFO", "username"), "me");
  EXPECT_FALSE(seat(0).node().find(names::kComputerBadge)->active_self());
  EXPECT_TRUE(seat(1).node().find(names::kComputerBadge)->active_self());
  EXPECT_EQ(seat(1).NickNameLabel->text, "Bot");
  EXPECT_TRUE(app->find(std::string("UI Root/Camera/") + names::kPractice)->active_self());
  EXPECT_FALSE(app->find(std::string("UI Root/Camera/") + names::kWarning)->active_self());
  EXPECT_EQ(session().RoomWinMoney(), 0);
  EXPECT_EQ(table().WinMoneyLabel->text, "0");
  seat(1).OnClick_UserDetail();
  EXPECT_FALSE(app->find(names::kUserProfilePanel)->active_self());

  HearOwnProfile(1340, 5, 2);
  EXPECT_EQ(session().Points, 1340);
  EXPECT_EQ(table().MyPoints->text, "1,340");
  EXPECT_EQ(session().Online_Multiplayer.played, 5) << "a practice game is not counted";
  seat(0).OnClick_UserDetail();
  EXPECT_TRUE(app->find(names::kUserProfilePanel)->active_self());
  EXPECT_EQ(app->find("UI Root/Camera/UserProfilePanel/ID")->get_component<ui::Label>()->text, "ID: 7");
}

struct LeaveCase {
  int stake;
  const char* detail;
};

class LeaveQuestionTest : public TablePanelsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving an online table is asked first, with what it costs; staying keeps the game.
TEST_P(LeaveQuestionTest, ExitSaysWhatLeavingCostsAndCancelKeepsTheGame) {
  Open({.stake = GetParam().stake});
  engine::Node* question = app->find("UI Root/Camera/LeaveTablePanel");
  const auto tap = [&](engine::Node* at) { ASSERT_TRUE(at->get_component<ui::Button>()->click()); };
  tap(app->find("UI Root/Camera/ExitButton"));
  EXPECT_TRUE(question->active_self());
  EXPECT_EQ(question->find("Text")->get_component<ui::Label>()->text, GetParam().detail);
  tap(question->find("Cancel"));
  EXPECT_FALSE(question->active_self());
  EXPECT_TRUE(socket->sent_as("REQ_LEAVE_ROOM").empty());
  tap(app->find("UI Root/Camera/ExitButton"));
  tap(question->find("Confirm"));
  EXPECT_EQ(socket->sent_as("REQ_LEAVE_ROOM").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stakes, LeaveQuestionTest,
                         ::testing::Values(LeaveCase{50, "Your stake of 50 coins is lost and the game counts as lost."},
                                           LeaveCase{0, "The game counts as lost."}));

TEST_F(TablePanelsTest, NoCardOutsideOnlineGamesAndTheBotFallback) {
  Open({.members = {"me", "B"}, .mode = offlineplay::WIFI::offline});
  seat(1).OnClick_UserDetail();
  EXPECT_FALSE(app->find(names::kUserProfilePanel)->active_self());
  EXPECT_TRUE(table().UserDetails[1].userid.empty());
}

}  // namespace
}  // namespace table_testing
