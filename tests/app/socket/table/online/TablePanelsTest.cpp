// The quick chat, the rewarded video and the profile card at an online table.

#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/AdsScript.h"
#include "app/socket/table/ChatPanelController.h"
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
  // Each seat has two bubbles: child 0 is a label for phrases, child 1 a sprite for emojis.
  engine::Node& bubble(int seatIndex, int which) const { return seat(seatIndex).Chat->child(static_cast<std::size_t>(which)); }
};

TEST_F(TablePanelsTest, OnePhraseAtMostEveryTwoAndAHalfSeconds) {
  Open();
  ASSERT_TRUE(phrase(0).click());
  // The button takes this second press, so click is true, but nothing goes out: the limit sits
  // behind the button and does not disable it.
  ASSERT_TRUE(phrase(1).click());
  ASSERT_EQ(socket->sent_as("REQ_CHAT").size(), 1u);
  EXPECT_EQ(last_text("REQ_CHAT", "message"), "Hello.");
  EXPECT_EQ(last_text("REQ_CHAT", "username"), "me");
  EXPECT_EQ(last_text("REQ_CHAT", "roomid"), "77");
  // Just past the 2.5 seconds; the emoji is sent under the same event, as its index in text.
  Tick(2.6);
  emoji(3).click();
  ASSERT_EQ(socket->sent_as("REQ_CHAT").size(), 2u);
  EXPECT_EQ(last_text("REQ_CHAT", "message"), "3");
}

TEST_F(TablePanelsTest, MessagesShowAsBubblesBesideTheSenderForTwoSeconds) {
  Open();
  // B sits at seat 1, and a bare "3" is read as emoji 3, so the picture bubble shows and the text
  // one stays hidden.
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"B","message":"3"})");
  EXPECT_TRUE(bubble(1, 1).active_self());
  EXPECT_FALSE(bubble(1, 0).active_self());
  EXPECT_EQ(bubble(1, 1).get_component<ui::Sprite>()->picture, "emoji_3");
  Tick(2.1);
  EXPECT_FALSE(bubble(1, 1).active_self());

  // The bubble waits for the server's success, even for this player's own message.
  socket->hear("REQ_CHAT_RESULT", R"({"result":"failed","username":"me","message":"Hi."})");
  EXPECT_FALSE(bubble(0, 0).active_self());
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"me","message":"Good luck."})");
  EXPECT_TRUE(bubble(0, 0).active_self());
  EXPECT_EQ(bubble(0, 0).get_component<ui::Label>()->text, "Good luck.");
  // Someone not at the table, or an emoji that does not exist, shows nothing.
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"Z","message":"1"})");
  // B's picture bubble went out in the 2.1 second tick, so if it were up now, this message would
  // have shown it.
  socket->hear("REQ_CHAT_RESULT", R"({"result":"success","username":"B","message":"99"})");
  EXPECT_FALSE(bubble(1, 1).active_self());
}

TEST_F(TablePanelsTest, AWatchedVideoPaysAndEveryVideoSendsTheRecord) {
  Open();
  auto& ads = *table().adsmanager;
  std::vector<std::pair<int, int>> counted;
  // The callback gets the target first; the pairs are stored as current then target, so {1000,
  // 1300} reads as a count up from the old points to the new.
  ads.profileManage = [&](int target, int current) { counted.emplace_back(current, target); };
  session().Points = 1000;
  ads.ShowRewardedVideo();
  EXPECT_EQ(session().Points, 1300);
  EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{1000, 1300}}));
  EXPECT_EQ(last_text("REQ_UPDATE_USERINFO", "points"), "1300");

  // A video broken off pays nothing, so the points stay at 1300, yet the record goes out again and
  // makes two sends in all.
  headless::ads(*app).rewarded_watched_to_end = false;
  ads.ShowRewardedVideo();
  EXPECT_EQ(session().Points, 1300);
  EXPECT_EQ(socket->sent_as("REQ_UPDATE_USERINFO").size(), 2u);
}

TEST_F(TablePanelsTest, AComputerSeatsCardGetsMadeUpFiguresOnce) {
  Open({.members = {"me", "Bot"}, .mode = offlineplay::WIFI::vsComputer});
  session().Online_Bot_Mode = true;
  table().UserDetails[1].username = "Bot";
  seat(1).NickNameLabel->text = "Bot";
  seat(1).OnClick_UserDetail();
  // A copy, not a reference: with a reference the comparisons after the second click would hold
  // the details against themselves.
  const auto first = table().UserDetails[1];
  EXPECT_TRUE(app->find(names::kUserProfilePanel)->active_self());
  EXPECT_EQ(first.userid.size(), 12u);
  // Points and level may fall anywhere in a range, ends included, while the streaks have to be
  // exactly 250 and 1000.
  EXPECT_GE(first.points, 5000);
  EXPECT_LE(first.points, 19999);
  EXPECT_GE(first.level, 3);
  EXPECT_LE(first.level, 9);
  EXPECT_EQ(first.won_streaks.current, 250);
  EXPECT_EQ(first.won_streaks.best, 1000);
  const auto* shownId = app->find("UI Root/Camera/UserProfilePanel/ID")->get_component<ui::Label>();
  EXPECT_EQ(shownId->text, "ID: " + first.userid);
  seat(1).OnClick_UserDetail();
  EXPECT_EQ(table().UserDetails[1].userid, first.userid);
  EXPECT_EQ(table().UserDetails[1].points, first.points);
}

TEST_F(TablePanelsTest, NoCardOutsideOnlineGamesAndTheBotFallback) {
  Open({.members = {"me", "B"}, .mode = offlineplay::WIFI::offline});
  seat(1).OnClick_UserDetail();
  EXPECT_FALSE(app->find(names::kUserProfilePanel)->active_self());
  // An empty userid shows that no figures were made up either, not just that the card stayed shut.
  EXPECT_TRUE(table().UserDetails[1].userid.empty());
}

}  // namespace
}  // namespace table_testing
