// Results of the lobby's side services: spin, referral, tournaments, withdrawal notices, and
// the no-network banner.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/platform/headless/HeadlessServices.h"
#include "tests/app/socket/lobby/LobbyFixture.h"

namespace {

using LobbyNotices = lobby_test::LobbyFixture;

// A success allows the spin and reports zero times; "wait" forbids it and passes the remaining
// time to the panel.
TEST_F(LobbyNotices, SpinAnswersSetThePermissionAndTellTheWaitingTime) {
  std::vector<std::tuple<bool, int, int, int>> shown;
  lobby().screens.spin = [&](bool allowed, int h, int m, int sec) { shown.emplace_back(allowed, h, m, sec); };
  hear("REQ_SPIN_RESULT", R"({"result":"success"})");
  EXPECT_TRUE(session().wheelSpin);
  hear("REQ_SPIN_RESULT", R"({"result":"wait","hours":2,"minutes":0,"seconds":59})");
  EXPECT_FALSE(session().wheelSpin);
  // Times sent as text: the refusal still stands, the panel hears nothing.
  session().wheelSpin = true;
  // The permission was put back to true first, so finding it false shows that this message
  // withdrew it although its hours could not be read.
  hear("REQ_SPIN_RESULT", R"({"result":"wait","hours":"2","minutes":0,"seconds":59})");
  EXPECT_FALSE(session().wheelSpin);
  EXPECT_EQ(shown, (std::vector<std::tuple<bool, int, int, int>>{{true, 0, 0, 0}, {false, 2, 0, 59}}));
}

// Only a success counts. It stores the number of referrals and adds the bonus, 1000 + 200 = 1200,
// and the coins count up only when there is something to add.
TEST_F(LobbyNotices, AReferralBonusIsCreditedQuietly) {
  session().Points = 1000;
  std::vector<std::pair<int, int>> counted;
  lobby().screens.count_up_coins = [&](int from, int to) { counted.emplace_back(from, to); };
  const std::string bonus = R"({"result":"success","bounce":200,"referCount":3})";
  hear("REQ_CHECK_REFFERAL_BOUNCE_RESULT", bonus);
  EXPECT_EQ(session().Referral_count, 3);
  EXPECT_EQ(session().Points, 1200);
  // A bonus of zero still updates the referral count but starts no second count-up.
  hear("REQ_CHECK_REFFERAL_BOUNCE_RESULT", R"({"result":"success","bounce":0,"referCount":4})");
  EXPECT_EQ(session().Referral_count, 4);
  EXPECT_EQ(session().Points, 1200);
  // The figures in a failed result are ignored, so neither 500 points nor the count of 9 is taken.
  hear("REQ_CHECK_REFFERAL_BOUNCE_RESULT", R"({"result":"fail","bounce":500,"referCount":9})");
  EXPECT_EQ(session().Referral_count, 4);
  EXPECT_EQ(session().Points, 1200);
  EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{1000, 1200}}));
  // Other results are logged in this form on arrival; this one is kept out of the log.
  EXPECT_FALSE(logged("REQ_CHECK_REFFERAL_BOUNCE_RESULT <== SOCKET RECIEVED " + bonus));
  EXPECT_TRUE(sent().empty()) << "the bonus is not reported back";

  std::vector<std::string> verdicts;
  lobby().screens.referral_result = [&](const std::string& result) { verdicts.push_back(result); };
  // The referral screen is given the server's word as it came, for refusals too.
  hear("REQ_CHECK_REFFERAL_RESULT", R"({"result":"invalid"})");
  EXPECT_EQ(verdicts, (std::vector<std::string>{"invalid"}));
}

// Each row of the reply fills the same index of several parallel tables. Time limits come as
// minutes in text and are kept in seconds, so "30" becomes 1800 and "5" becomes 300.
TEST_F(LobbyNotices, TournamentRowsFillTheLobbysTables) {
  std::vector<std::size_t> row_counts;
  lobby().screens.tournaments = [&](const std::vector<protocol::socket::Tournament>& rows) { row_counts.push_back(rows.size()); };
  hear("GET_TOURNAMENTS_RESULT",
       R"({"result":"success","count":2,"data":[)"
       R"({"time_limit":"30","tournament_name":"Sunday Cup","tournament_price":"500","game_type":"4","winning_amount":"1800"},)"
       R"({"time_limit":"5","tournament_name":"Quick","tournament_price":"50","game_type":"2","winning_amount":"90"}]})");
  // The local name hides the fixture's method, hence the explicit this.
  const auto& lobby = this->lobby();
  EXPECT_EQ(lobby.timeValue[0], 1800);
  EXPECT_EQ(lobby.roomPrice[0], 500);
  EXPECT_EQ(lobby.win_price[0], 1800);
  EXPECT_EQ(lobby.play_num[0], 4);
  EXPECT_EQ(lobby.timeValue[1], 300);
  EXPECT_EQ(lobby.play_num[1], 2);

  // A row whose time cannot be held in seconds ends the list there.
  hear("GET_TOURNAMENTS_RESULT",
       R"({"result":"success","count":2,"data":[)"
       R"({"time_limit":"10","tournament_name":"A","tournament_price":"1","game_type":"3","winning_amount":"2"},)"
       R"({"time_limit":"99999999","tournament_name":"B","tournament_price":"1","game_type":"2","winning_amount":"2"}]})");
  // The first row is taken, 10 minutes as 600 seconds. The second would need 5999999940 seconds,
  // more than a 32-bit int holds, so index 1 still has the 300 of the previous reply.
  EXPECT_EQ(lobby.timeValue[0], 600);
  EXPECT_EQ(lobby.timeValue[1], 300);

  // Set to 1 beforehand so that the 0 read below must have come from the reply.
  app_->prefs().set_int("isTournaments", 1);
  hear("GET_TOURNAMENTS_RESULT", R"({"result":"none"})");
  EXPECT_EQ(app_->prefs().get_int("isTournaments", -1), 0);
  // The screen hears of every reply with the rows that were usable: both, then the one before the
  // bad row, then none.
  EXPECT_EQ(row_counts, (std::vector<std::size_t>{2, 1, 0}));
}

// The two outcomes exclude each other: a failure shows a toast and sends nothing, while a success
// adds no toast and asks the server for the player's record again.
TEST_F(LobbyNotices, AWithdrawalNoticeToastsAFailureAndRefreshesTheRecordOnSuccess) {
  session().UserName = "Guest7";
  hear("GET_WITHDRAWAL_RESULT", R"({"result":"fail"})");
  EXPECT_EQ(headless::android(*app_).toasts, (std::vector<std::string>{"Withdrwal request Failed"}));
  EXPECT_TRUE(logged(R"(OnGetWithdrwalResult <== SOCKET RECIEVED {"result":"fail"})"));
  EXPECT_TRUE(sent().empty());
  hear("GET_WITHDRAWAL_RESULT", R"({"result":"success"})");
  EXPECT_EQ(headless::android(*app_).toasts.size(), 1U);
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(REQ_USER_INFO {"username":"Guest7"})"}));
}

// The lobby looks at the reachability each frame, so one frame is enough for the banner to change.
// The second offline frame checks that it stays up instead of toggling.
TEST_F(LobbyNotices, TheBannerFollowsTheDevicesReachability) {
  engine::Node& banner = app_->create_root("InternetPanel");
  banner.set_active(false);
  // The lobby is only pointed at the panel; the node belongs to the app.
  lobby().internetPanel = &banner;
  auto& device = headless::device(*app_);
  device.reachable = false;
  run_frames(1);
  EXPECT_TRUE(banner.active_self());
  run_frames(1);
  EXPECT_TRUE(banner.active_self());
  device.reachable = true;
  run_frames(1);
  EXPECT_FALSE(banner.active_self());
}

}  // namespace
