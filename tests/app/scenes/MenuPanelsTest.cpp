// The menu's panels on a device without a game server: choices, timings and payouts that stay on
// the device. What the lobby sends shows in the device log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/MultiplayerModeSettings.h"
#include "app/socket/lobby/ReferralCodeManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SearchUserManager.h"
#include "app/socket/lobby/SpinController.h"
#include "app/socket/lobby/spinner.h"
#include "common/Files.h"
#include "protocol/socket/StakeTable.h"
#include "tests/app/scenes/MenuFixture.h"

namespace {

using offlineplay::GamePlayType;
using offlineplay::WIFI;
using Menu = menu_test::MenuFixture;

// Nothing here is checked for null, so the menu scene must be open before this is called.
offlineplay::MultiplayerModeSettings& settings_of(Menu& m) {
  return *m.app->find("Menu/Camera/MultiplayerModePanel")->get_component<offlineplay::MultiplayerModeSettings>();
}

TEST_F(Menu, OpensHomeAndBackWithNothingOpenAsksToLeave) {
  EXPECT_TRUE(shown("HomePanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  app->input().press(engine::Key::Escape);
  run(0.1);
  // The question lies over the home panel instead of replacing it, so both count as shown.
  EXPECT_TRUE(shown("ExitPanel"));
  EXPECT_TRUE(shown("HomePanel"));
}

// The back key, and time for the closing window's animation and what follows it.
void press_back(Menu& m) {
  m.app->input().press(engine::Key::Escape);
  m.run(1.0);
}

// The home screen under its header, with no question asked.
void expect_complete_home(Menu& m) {
  EXPECT_TRUE(m.shown("HomePanel"));
  EXPECT_TRUE(m.shown("ProfilePanel"));
  EXPECT_FALSE(m.shown("ExitPanel"));
}

TEST_F(Menu, BackClosesTheWindowOpenedLastAndLeadsWhereItsCloseControlDoes) {
  // Opening the language list hides the settings. Back must therefore return to the settings
  // first, and only a second press reaches the home panel.
  tap("HomePanel/Settings");
  tap("SettingPanel/Language");
  EXPECT_FALSE(shown("SettingPanel"));
  EXPECT_TRUE(shown("LanguagePanel"));
  press_back(*this);
  EXPECT_FALSE(shown("LanguagePanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  EXPECT_TRUE(shown("SettingPanel"));
  // Back again: the settings close and the home panel comes back under the header.
  press_back(*this);
  EXPECT_FALSE(shown("SettingPanel"));
  expect_complete_home(*this);
}

// Every panel the home screen opens, closed with the back key, leaves the home screen whole.
TEST_F(Menu, BackFromAnyHomePanelLeavesACompleteMenu) {
  for (const char* button : {"Settings", "Store", "Contest", "Profile", "Friends", "OfflineMode", "VsComputerMode",
                             "OnlineMode", "PrivateRoomMode"}) {
    SCOPED_TRACE(button);
    // A fresh scene for each button keeps a panel left open by one round from deciding the result
    // of the next.
    open(scenes::build_menu_scene);
    tap(std::string("HomePanel/") + button);
    run(0.5);
    // The home panel has to be gone first; otherwise the check after the back key would pass even
    // if the button had opened nothing.
    EXPECT_FALSE(shown("HomePanel"));
    press_back(*this);
    expect_complete_home(*this);
  }
  // The sound sheet slides over the home screen and away again.
  tap("HomePanel/QuickSettings");
  run(0.5);
  EXPECT_TRUE(shown("QuickSettings"));
  press_back(*this);
  EXPECT_FALSE(shown("QuickSettings"));
  expect_complete_home(*this);
  // The first press with nothing open raises the question to leave, and the next one, at the end
  // of the test, takes it away again without leaving.
  press_back(*this);
  EXPECT_TRUE(shown("ExitPanel")) << "with nothing open, back asks to leave";
  press_back(*this);
  expect_complete_home(*this);
}

// Popups the menu shows without a home button of their own (the lobby's answer, a new account, a
// store offer, the question before a purchase) close with back to where their own control leads.
TEST_F(Menu, BackClosesThePopupsTheMenuShowsOfItsOwnAccord) {
  // Each case brings its popup up through show, because no single tap on the home screen leads to
  // it.
  struct Case {
    const char* popup;
    std::function<void(Menu&)> show;
    const char* left;  // what stays shown over the home screen ("" for nothing)
  };
  // The first two popups lie directly over the home screen. The two store popups are switched on
  // by hand after the store is opened, so back must close the popup alone and leave the store
  // standing.
  const std::vector<Case> cases = {
      {"SpinPanel", [](Menu& m) { m.node("SpinPanel").get_component<offlineplay::SpinController>()->OnSpinAnswer(true, 0, 0, 0); }, ""},
      {"ReferralCodePanel", [](Menu& m) { m.menu().On_ReferralCode(); }, ""},
      {"StorePanel/SpecialOffer", [](Menu& m) {
         m.tap("HomePanel/Store");
         m.node("StorePanel/SpecialOffer").set_active(true);
       }, "StorePanel"},
      {"StorePanel/Confirm", [](Menu& m) {
         m.tap("HomePanel/Store");
         m.node("StorePanel/Confirm").set_active(true);
       }, "StorePanel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    open(scenes::build_menu_scene);
    c.show(*this);
    run(0.5);
    // If the popup never came up, the checks that it closed would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(shown(c.popup));
    press_back(*this);
    EXPECT_FALSE(shown(c.popup));
    EXPECT_FALSE(shown("ExitPanel"));
    // An empty string is recognised by its first character; comparing the pointer with "" would
    // not compare the text.
    if (*c.left == '\0') {
      expect_complete_home(*this);
    } else {
      EXPECT_TRUE(shown(c.left));
    }
  }
}

// What one mode's panel must look like. Parts are named relative to MultiplayerModePanel, and the
// hidden ones are listed as well, so a part left over from another mode fails the test.
struct ModeCase {
  const char* button;
  WIFI mode;
  std::vector<int> seatToggles;  // children of PlayersNumber shown
  // Position of the first seat-count entry, which differs between the local modes and the ones
  // played over the network.
  engine::Vec2 firstAt;
  std::vector<const char*> partsShown;
  std::vector<const char*> partsHidden;
};

// Joins the menu fixture with a parameter, so each mode runs as a test of its own on its own
// scene.
class ModeLayout : public Menu, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLayout, EachModeShowsItsPartsAndItsSeatCounts) {
  const auto& c = GetParam();
  tap(std::string("HomePanel/") + c.button);
  // The private room has one more screen in between: its home button opens the panel for playing
  // with friends, and creating a room there leads to the mode panel.
  if (c.mode == WIFI::privateRoom) tap("PlayWithFriendsPanel/CreateRoom");
  ASSERT_TRUE(shown("MultiplayerModePanel"));
  EXPECT_EQ(session()._Wifi, c.mode);
  // Two players is the choice at the start in each of the four modes, matching the toggle checked
  // below.
  EXPECT_EQ(session()._GamePlayType, GamePlayType::two);
  engine::Node& seats = node("MultiplayerModePanel/PlayersNumber");
  std::vector<int> toggles;
  // All five entries are visited and the active ones collected, so one entry too many fails just
  // like one missing. Child 0 is left out.
  for (int child = 1; child <= 5; ++child) {
    if (seats.child(static_cast<std::size_t>(child)).active_self()) toggles.push_back(child);
  }
  EXPECT_EQ(toggles, c.seatToggles);
  EXPECT_EQ(seats.child(1).position(), c.firstAt);
  EXPECT_TRUE(seats.child(1).get_component_in_children<ui::Toggle>()->is_on());
  for (const char* part : c.partsShown) EXPECT_TRUE(shown(std::string("MultiplayerModePanel/") + part)) << part;
  for (const char* part : c.partsHidden) EXPECT_FALSE(shown(std::string("MultiplayerModePanel/") + part)) << part;
}

// The local modes offer all five seat counts, the online mode only the first, and the private room
// every other one. OnlineStart belongs to the online mode alone; the other three use Start.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLayout,
    ::testing::Values(
        ModeCase{"OfflineMode", WIFI::offline, {1, 2, 3, 4, 5}, {-289, 55}, {"OfflineSeats", "Start"},
                 {"ComputerSeats", "Stake", "OnlineStart"}},
        ModeCase{"VsComputerMode", WIFI::vsComputer, {1, 2, 3, 4, 5}, {-289, 55}, {"ComputerSeats", "Start"},
                 {"OfflineSeats", "Stake", "OnlineStart"}},
        ModeCase{"OnlineMode", WIFI::online, {1}, {-271, 42}, {"Stake", "OnlineStart"}, {"OfflineSeats", "Start"}},
        ModeCase{"PrivateRoomMode", WIFI::privateRoom, {1, 3, 5}, {-271, 42}, {"Stake", "Start", "PrivateHint"},
                 {"OfflineSeats", "ComputerSeats", "OnlineStart", "OnlineHint"}}));

// One click and the state expected after it. The steps share one panel, so each starts from what
// the step before left behind and their order matters.
struct SeatStep {
  const char* tap;  // a seat count ("PlayersNumber/5") or a colour entry ("OfflineSeats/Seat2")
  // Expected colour number of each seat after the click. The first entry must also arrive in the
  // session as the player's own colour.
  std::array<int, 6> colours;
  int seats;
  bool sixthShown;
};

TEST_F(Menu, SeatCountsAndColourTurnsFollowTheBoard) {
  tap("HomePanel/OfflineMode");
  auto& settings = settings_of(*this);
  // A click on a colour entry turns the colours by one place, whichever seat is clicked. On the
  // four-seat board only the first four entries turn: 2,3,4,1 becomes 3,4,1,2 while 5,6 stay. On
  // the six-seat board all six turn. Changing the seat count resets the colours only when it
  // changes the board, which happens between 4 and 5 seats.
  const std::vector<SeatStep> steps = {
      {"OfflineSeats/Seat3", {2, 3, 4, 1, 5, 6}, 2, false},
      {"PlayersNumber/3", {2, 3, 4, 1, 5, 6}, 3, false},  // same board: colours stay
      {"OfflineSeats/Seat0", {3, 4, 1, 2, 5, 6}, 3, false},
      {"PlayersNumber/5", {1, 2, 3, 4, 5, 6}, 5, true},   // to the six-seat board: reset
      {"OfflineSeats/Seat4", {2, 3, 4, 5, 6, 1}, 5, true},
      {"PlayersNumber/6", {2, 3, 4, 5, 6, 1}, 6, true},
      {"PlayersNumber/4", {1, 2, 3, 4, 5, 6}, 4, false},  // back to the four-seat board: reset
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.tap);
    // Seat counts and colour entries are both clicked through a Button on the named node, so one
    // loop can drive both kinds of step.
    auto* button = node(std::string("MultiplayerModePanel/") + step.tap).get_component<ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->click());
    EXPECT_EQ(settings.players, step.colours);
    EXPECT_EQ(static_cast<int>(session()._GamePlayType), step.seats);
    EXPECT_EQ(session()._PlayerType, static_cast<offlineplay::PlayerType>(step.colours[0]));
    EXPECT_EQ(node("MultiplayerModePanel/OfflineSeats/Seat5").active_self(), step.sixthShown);
    // The swatch of the second seat is checked against the second colour, which shows that the
    // turn reaches the pictures and not only the stored numbers. After the first step that colour
    // is number 3.
    const auto colour = name_of(static_cast<offlineplay::PlayerType>(step.colours[1]));
    EXPECT_EQ(node("MultiplayerModePanel/OfflineSeats/Seat1/Swatch").get_component<ui::Sprite>()->picture,
              "pawn_" + std::string(colour));
  }
}

TEST_F(Menu, StakeStepsStopAtBothEnds) {
  tap("HomePanel/OnlineMode");
  // Labels expected after each tap. The first Minus at 50 and the second Plus at 5000 change
  // nothing. The closing Minus goes straight to 1000, so the extra Plus was not counted somewhere
  // behind the label. Each prize is nine tenths of two stakes: 2 x 50 = 100 gives 90.
  const std::vector<std::pair<const char*, std::pair<const char*, const char*>>> steps = {
      {"Minus", {"50", "90"}},    {"Plus", {"100", "180"}},  {"Plus", {"500", "900"}}, {"Plus", {"1000", "1800"}},
      {"Plus", {"5000", "9000"}}, {"Plus", {"5000", "9000"}}, {"Minus", {"1000", "1800"}}};
  EXPECT_EQ(text("MultiplayerModePanel/Stake/StakeMoney"), "50");
  for (const auto& [button, labels] : steps) {
    tap(std::string("MultiplayerModePanel/Stake/") + button);
    EXPECT_EQ(text("MultiplayerModePanel/Stake/StakeMoney"), labels.first) << button;
    EXPECT_EQ(text("MultiplayerModePanel/Stake/WinMoney"), labels.second) << button;
  }
}

TEST_F(Menu, TheRoomIsAskedForTheChosenStakeStepNotForWhatALabelShows) {
  struct Case {
    int plus;
    std::size_t step;  // of the stake table
    const char* terms;
  };
  // Without a tap the choice is already step 1 of the table, not step 0. Two taps give step 3, and
  // nine taps give step 5, since only the first four can still move it.
  const std::vector<Case> cases = {{0, 1, R"("stake_money":"50","win_money":"90")"},
                                   {2, 3, R"("stake_money":"500","win_money":"900")"},
                                   {9, 5, R"("stake_money":"5000","win_money":"9000")"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plus);
    // The scene is built again so that the taps count from the first stake and do not add to those
    // of the case before.
    open(scenes::build_menu_scene);
    tap("HomePanel/OnlineMode");
    for (int i = 0; i < c.plus; ++i) tap("MultiplayerModePanel/Stake/Plus");
    // What a label shows is never read back.
    node("MultiplayerModePanel/Stake/StakeMoney").get_component<ui::Label>()->text = "7";
    // The label now says 7, so a request built from the label would carry a stake of 7 and fail
    // the checks below.
    tap("MultiplayerModePanel/OnlineStart");
    EXPECT_EQ(session().table.stake.step(), c.step);
    // The session is compared with the stake table, while the request below is compared with
    // written-out figures. A changed table entry therefore shows up in the second check even
    // though the first follows it.
    EXPECT_EQ(session().RoomStakeMoney(), protocol::socket::kStakeTable[c.step].stake);
    EXPECT_EQ(session().RoomWinMoney(), protocol::socket::kStakeTable[c.step].prize);
    EXPECT_TRUE(logged(std::string(R"(REQ_CHECK_ROOMS <== Event Called {"seat_limit":"2","game_mode":"classic","wifi_mode":"online",)") +
                       c.terms + "}"));
  }
}

TEST_F(Menu, StartingALocalGameTakesTheTypedNamesAndTheColours) {
  tap("HomePanel/OfflineMode");
  tap("MultiplayerModePanel/PlayersNumber/3");
  // Three seats still use the four-seat board, so one turn of the first four colours is expected
  // and 5 and 6 stay in place.
  tap("MultiplayerModePanel/OfflineSeats/Seat0");
  node("MultiplayerModePanel/OfflineSeats/Seat1/PlayerName").get_component<ui::Input>()->set_text("Ada");
  tap("MultiplayerModePanel/Start");
  run(0.2);
  EXPECT_EQ(app->scenes().active(), "GameSceneoff");
  EXPECT_EQ(session().playerNames[1], "Ada");
  // Seat 0 was left untouched and keeps its default name; only a typed name replaces it.
  EXPECT_EQ(session().playerNames[0], "Player1");
  EXPECT_EQ(session().playerColors, (std::vector<int>{2, 3, 4, 1, 5, 6}));
  EXPECT_EQ(session()._GamePlayType, GamePlayType::three);
}

// The search screen opened by the online start, without a server to fill the room.
struct BotCase {
  int isBotOn;
  int isTournaments;
  // True when the search is expected to end in a game against the computer instead of the message
  // that nobody was found.
  bool toComputer;
};

class BotSwitch : public Menu, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotSwitch, TheCountDownTurnsToComputerOpponentsOnlyWhenAllowed) {
  const auto& c = GetParam();
  // The second of the switch and the opponent's name depend on chance, so four seeds try several
  // draws while each one stays repeatable.
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    open(scenes::build_menu_scene, seed);
    // Both settings are stored before the search opens, so that they are in place whenever the
    // search reads them.
    app->prefs().set_int("IsBotOn", c.isBotOn);
    app->prefs().set_int("isTournaments", c.isTournaments);
    session().UserName = "Me";
    session().Points = 1000;
    tap("HomePanel/OnlineMode");
    // One step up from 50 gives the entry amount of 100 expected on the search screen.
    tap("MultiplayerModePanel/Stake/Plus");
    tap("MultiplayerModePanel/OnlineStart");
    auto& search = *node("SearchPanel").get_component<offlineplay::SearchUserManager>();
    ASSERT_TRUE(shown("SearchPanel"));
    EXPECT_EQ(text("SearchPanel/GameDetails"), "classic > Entry Amount : 100");
    std::string shownAtSwitch;
    // The wait ends when searching turns true or the panel closes. The limit of 60 seconds makes a
    // search that does neither fail instead of looping for ever.
    while (!search.searching && shown("SearchPanel")) {
      // Read before the tick, so after the loop this holds the text from just before the tick that
      // ended the search.
      shownAtSwitch = text("SearchPanel/Timer");
      app->tick(0.05);
      ASSERT_LT(app->clock().time(), 60) << "the search never ended";
    }
    auto& toasts = headless::android(*app).toasts;
    // Without computer opponents the count runs down to zero, a toast tells the player, the room
    // is left and the panel closes by itself. No coins are taken.
    if (!c.toComputer) {
      EXPECT_EQ(text("SearchPanel/Timer"), "00:00");
      EXPECT_EQ(toasts, (std::vector<std::string>{"NO ONLINE PLAYERS FOUND"}));
      EXPECT_TRUE(logged(R"(REQ_LEAVE_ROOM <== Event Called {"roomid":"0","username":"Me"})"));
      EXPECT_EQ(session().Points, 1000);
      run(1);
      EXPECT_FALSE(shown("SearchPanel"));
      continue;
    }
    EXPECT_TRUE(toasts.empty());
    // The number needs no leading zero, because the two checks below hold it between 10 and 14.
    EXPECT_EQ(text("SearchPanel/Timer"), "00:" + std::to_string(search.randBotSearch));
    EXPECT_GE(search.randBotSearch, 10);
    EXPECT_LE(search.randBotSearch, 14);
    // The text must have changed during the very tick of the switch: the turn comes when the drawn
    // second first appears, not a second later.
    EXPECT_NE(shownAtSwitch, text("SearchPanel/Timer")) << "the switch waits for the count-down to show its second";
    EXPECT_TRUE(session().Online_Bot_Mode);
    EXPECT_EQ(session()._Wifi, WIFI::vsComputer);
    // The computer game is practice: the stake chosen is neither taken nor at stake.
    EXPECT_EQ(session().Points, 1000);
    EXPECT_EQ(session().RoomStakeMoney(), 0);
    EXPECT_EQ(session().RoomWinMoney(), 0);
    // The room is left in this outcome too, before the computer game begins.
    EXPECT_TRUE(logged(R"(REQ_LEAVE_ROOM <== Event Called {"roomid":"0","username":"Me"})"));
    run(1);
    EXPECT_EQ(text("SearchPanel/WaitLabel"), "Loading...");
    // The name is kept now because the search screen is gone after the scene change, and the game
    // must start with this same opponent.
    const std::string opponent = text("SearchPanel/Slots/Slot1/username");
    EXPECT_TRUE(std::find(search.randomNames.begin(), search.randomNames.end(), opponent) != search.randomNames.end())
        << opponent;
    run(1.6);
    EXPECT_EQ(app->scenes().active(), "GameSceneoff");
    EXPECT_EQ(session().playerNames[0], "Me");
    EXPECT_EQ(session().playerNames[1], opponent);
  }
}

// Only the first pair allows computer opponents. The last one shows that the tournament setting
// rules them out even when bots are on.
INSTANTIATE_TEST_SUITE_P(Bots, BotSwitch,
                         ::testing::Values(BotCase{1, 0, true}, BotCase{0, 0, false}, BotCase{1, 1, false}));

TEST_F(Menu, TheRankListOrdersByPointsAndBadgesTheFirstThree) {
  tap("HomePanel/Contest");
  EXPECT_TRUE(logged(R"(REQ_RANK_LIST <== Event Called {"rank_type":"daily"})"));
  tap("ContestPanel/Weekly");
  EXPECT_TRUE(logged(R"(REQ_RANK_LIST <== Event Called {"rank_type":"week"})"));
  auto& contest = *node("ContestPanel").get_component<offlineplay::ContestManager>();
  // The entries come unsorted and fill the tab showing, here the weekly one. mid and mid2 tie on
  // 120 points and must keep the order in which they were given.
  contest.InitUI({{"low", 5, 1}, {"none", 0, 1}, {"top", 3000, 9}, {"mid", 120, 4}, {"mid2", 120, 2}});
  run(0.1);
  // Rank, name, points as written and whether a badge shows. Thousands get a comma, and a player
  // with no points is still listed.
  const std::vector<std::tuple<std::string, std::string, std::string, bool>> rows = {
      {"1", "top", "3,000", true}, {"2", "mid", "120", true}, {"3", "mid2", "120", true},
      {"4", "low", "5", false},    {"5", "none", "0", false}};
  engine::Node& grid = node("ContestPanel/WeeklyGrid");
  ASSERT_EQ(grid.child_count(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    engine::Node& row = grid.child(r);
    EXPECT_EQ(row.find("rank")->get_component<ui::Label>()->text, std::get<0>(rows[r]));
    EXPECT_EQ(row.find("username")->get_component<ui::Label>()->text, std::get<1>(rows[r]));
    EXPECT_EQ(row.find("points")->get_component<ui::Label>()->text, std::get<2>(rows[r]));
    EXPECT_EQ(row.find("badge")->active_self(), std::get<3>(rows[r]));
    // The badge picture carries the rank in its name, so rank 2 needs Badges_2. Rows without a
    // visible badge are not asked for a picture.
    if (std::get<3>(rows[r])) {
      EXPECT_EQ(row.find("badge")->get_component<ui::Sprite>()->picture, "Badges_" + std::get<0>(rows[r]));
    }
  }
  // The daily list must stay empty, since the entries arrived while the weekly tab was open.
  EXPECT_EQ(node("ContestPanel/DailyGrid").child_count(), 0u);
  tap("ContestPanel/Weekly");  // loading the tab again empties it first
  run(0.1);
  EXPECT_EQ(grid.child_count(), 0u);
}

struct CountCase {
  int h, m, s;
  std::string afterOneSecond;
  double secondsToAsk;  // until the spin is asked for again
};

TEST_F(Menu, TheSpinCountDownShowsEverySecondAndAsksAgainAtZero) {
  // A wait of 0:02:05 is 125 seconds and shows 02 : 04 after the first one. An answer of all zeros
  // counts as a full hour, so it behaves just like 1:00:00.
  const std::vector<CountCase> cases = {{0, 0, 1, "00 : 00 : 00", 1},
                                        {1, 0, 0, "00 : 59 : 59", 3600},
                                        {0, 0, 0, "00 : 59 : 59", 3600},
                                        {0, 2, 5, "00 : 02 : 04", 125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterOneSecond);
    open(scenes::build_menu_scene);
    session().UserName = "Me";
    auto& spin = *node("SpinPanel").get_component<offlineplay::SpinController>();
    spin.OnSpinAnswer(false, c.h, c.m, c.s);
    ASSERT_TRUE(shown("SpinPanel"));
    EXPECT_FALSE(shown("HomePanel"));
    // The wheel is switched off while the player has to wait.
    EXPECT_FALSE(node("SpinPanel/Wheel").get_component<offlineplay::spinner>()->enabled());
    // Slightly more than a second, so that small rounding errors in the summed steps cannot leave
    // the first second unfinished.
    app->run_for(1.02, 0.02);
    EXPECT_EQ(text("SpinPanel/Timer"), c.afterOneSecond);
    // A function rather than a stored value, because the log has to be searched again at each
    // point in time.
    const auto asked = [&] { return logged(R"(REQ_SPIN <== Event Called {"username":"Me"})"); };
    EXPECT_EQ(asked(), c.secondsToAsk <= 1);
    if (c.secondsToAsk > 1) {
      // Brings the total to about half a second before the end, and the next run to about a
      // quarter past it. For 125 seconds that is 124.52 and then 125.27, so a request sent a
      // second early or late is noticed.
      app->run_for(c.secondsToAsk - 1.5, 0.25);
      EXPECT_FALSE(asked());
      EXPECT_FALSE(session().wheelSpin);
      app->run_for(0.75, 0.25);
    }
    EXPECT_TRUE(asked());
    EXPECT_TRUE(session().wheelSpin);
    EXPECT_FALSE(spin.Counting());
  }
}

TEST_F(Menu, AStoppedWheelPaysItsSectorOnceAndOnlyForAnAllowedSpin) {
  session().UserName = "Me";
  session().Points = 1000;
  session().wheelSpin = true;
  auto& spin = *node("SpinPanel").get_component<offlineplay::SpinController>();
  spin.OnSpinAnswer(true, 0, 0, 0);
  auto& wheel = *node("SpinPanel/Wheel").get_component<offlineplay::spinner>();
  ASSERT_TRUE(wheel.enabled());
  EXPECT_EQ(text("SpinPanel/Timer"), "");
  // The wheel runs until it stops by itself; the time limit turns one that never stops into a
  // failure.
  while (!wheel.isStoped) {
    app->tick(0.05);
    ASSERT_LT(app->clock().time(), 600) << "the wheel never stopped";
  }
  run(0.5);
  const std::string result = text("SpinPanel/Score");
  // The test does not fix the sector, so the prize is read from the message and the coins are
  // checked against it.
  int prize = -1;
  ASSERT_EQ(std::sscanf(result.c_str(), "You won %d coins", &prize), 1) << result;
  // sscanf reports one match even when the words after the number differ, so the whole message is
  // built again and compared.
  EXPECT_EQ(result, "You won " + std::to_string(prize) + " coins");
  EXPECT_EQ(session().Points, 1000 + prize);
  // Paying uses up the permission to spin, which is why the later wait and the tap on the button
  // must leave the coins alone.
  EXPECT_FALSE(session().wheelSpin);
  EXPECT_TRUE(shown("SpinPanel/CoinBurst"));
  run(3);
  EXPECT_EQ(session().Points, 1000 + prize) << "paid again while resting";
  tap("SpinPanel/SpinButton");  // the spin is taken: the wheel stays
  run(2);
  EXPECT_EQ(session().Points, 1000 + prize);
  tap("SpinPanel/Close");
  // The home panel is back at once, while the spin panel is given 0.6 seconds to finish closing.
  EXPECT_TRUE(shown("HomePanel"));
  run(0.6);
  EXPECT_FALSE(shown("SpinPanel"));
  EXPECT_FALSE(node("SpinPanel/CoinBurst").active_self());
}

TEST_F(Menu, TheRingOfLightsStandsEvenlyAndBlinksTogetherFirst) {
  node("SpinPanel").get_component<offlineplay::SpinController>()->OnSpinAnswer(true, 0, 0, 0);
  engine::Node& ring = node("SpinPanel/Lights");
  ASSERT_EQ(ring.child_count(), 16u);
  const float radius = 300;
  for (std::size_t i = 0; i < ring.child_count(); ++i) {
    // Sixteen lights stand 22.5 degrees apart, starting at (0, 300). Light 4 is then at (-300, 0)
    // and light 8 at (0, -300).
    const double a = 2 * 3.14159265358979 * static_cast<double>(i) / 16.0;
    EXPECT_NEAR(ring.child(i).position().x, -radius * std::sin(a), 0.01) << i;
    EXPECT_NEAR(ring.child(i).position().y, radius * std::cos(a), 0.01) << i;
  }
  run(0.1);
  std::string lit;
  // One character for each light. Whether the blink is in its lit or dark half does not matter as
  // long as all sixteen agree, and a failure prints the pattern.
  for (const auto& light : ring.children()) lit += light->get_component<ui::Sprite>()->picture == "dot_on" ? '1' : '0';
  EXPECT_TRUE(lit == std::string(16, '1') || lit == std::string(16, '0')) << lit;
}

TEST_F(Menu, AReferralCodePaysWhenAcceptedAndWarnsWhenRefused) {
  session().UserName = "New";
  session().Points = 1000;
  menu().On_ReferralCode();
  run(0.1);
  auto& referral = *node("ReferralCodePanel").get_component<offlineplay::ReferralCodeManager>();
  tap("ReferralCodePanel/Confirm");
  // An empty code must not be sent at all.
  EXPECT_FALSE(logged(R"(REQ_CHECK_REFFERAL <== Event Called {"username":"New","referral":""})"));
  node("ReferralCodePanel/referral_code").get_component<ui::Input>()->set_text("AB12");
  tap("ReferralCodePanel/Confirm");
  EXPECT_TRUE(logged(R"(REQ_CHECK_REFFERAL <== Event Called {"username":"New","referral":"AB12"})"));
  // The server's answer is handed over directly, first the refusal and then the success, on the
  // same open panel.
  referral.SetResult("failure");
  EXPECT_TRUE(shown("ReferralCodePanel/warning"));
  // The warning must still stand after 1.3 seconds and be gone by 1.7, which pins down its length
  // without depending on the exact tick.
  run(1.3);
  EXPECT_TRUE(shown("ReferralCodePanel/warning"));
  run(0.4);
  EXPECT_FALSE(shown("ReferralCodePanel/warning"));
  EXPECT_EQ(session().Points, 1000);
  referral.SetResult("success");
  // An accepted code is worth 200 coins, and the new total goes out with the rest of the account
  // in the update below.
  EXPECT_EQ(session().Points, 1200);
  EXPECT_TRUE(logged(
      R"(REQ_UPDATE_USERINFO <== Event Called {"username":"New","points":"1200","level":"0","online_played":"0","online_won":"0","friend_played":"0","friend_won":"0","tokenscaptured_mine":"0","tokenscaptured_opponents":"0","wonstreaks_current":"0","wonstreaks_best":"0","avatar":"1"})"));
  run(0.6);
  EXPECT_FALSE(shown("ReferralCodePanel"));
  EXPECT_TRUE(shown("HomePanel"));
}

TEST_F(Menu, SettingsComeFromTheFileAndAllFourGoBackToIt) {
  session().settingData = {.music = false, .sound = true, .vibration = false, .notification = true};
  tap("HomePanel/Settings");
  run(0.2);
  const std::vector<std::pair<const char*, bool>> expected = {
      {"Music", false}, {"Sound", true}, {"Vibration", false}, {"Notification", true}};
  for (const auto& [name, value] : expected) {
    // A true flag checks "Off", a false one "On".
    EXPECT_EQ(node(std::string("SettingPanel/") + name + "/Off").get_component<ui::Toggle>()->is_on(), value) << name;
    EXPECT_EQ(node(std::string("SettingPanel/") + name + "/On").get_component<ui::Toggle>()->is_on(), !value) << name;
  }
  // Checking "Off" turns the music flag from false to true, which is the only difference expected
  // in what is written.
  node("SettingPanel/Music/Off").get_component<ui::Toggle>()->click();
  tap("SettingPanel/Close");
  const offlineplay::Setting written{.music = true, .sound = true, .vibration = false, .notification = true};
  EXPECT_EQ(session().settingData, written);
  run(0.6);
  EXPECT_TRUE(shown("HomePanel"));
  EXPECT_FALSE(shown("SettingPanel"));
  // The settings in memory are reset first, so the values compared afterwards can only have come
  // from the file.
  session().settingData = {};
  session().ReadSettingData();
  EXPECT_EQ(session().settingData, written);
  const auto file = ludo::read_file(app->data_folder() / "setting.json");
  ASSERT_TRUE(file);
  for (const char* key : {"\"music\"", "\"sound\"", "\"vibration\"", "\"notification\""}) {
    EXPECT_NE(file->find(key), std::string::npos) << key;
  }
}

TEST_F(Menu, TournamentRowsJoinOnlyWithEnoughCoins) {
  auto& lobby = *app->find("Menu/RoomManager")->get_component<offlineplay::RoomManager>();
  // Of the first entry, 30 becomes "30 MIN" and 4 becomes "4P". Parts of a row are reached by
  // child index, so a changed order inside the row breaks the checks below.
  lobby.screens.tournaments({{30, "Cup", 500, 4, 1800}, {5, "Dash", 100, 2, 180}});
  engine::Node& rows = node("WinnerListPanel/TournamentContainer/Rows");
  ASSERT_EQ(rows.child_count(), 2u);
  EXPECT_EQ(rows.child(1).position(), (engine::Vec2{0, -175.92f}));
  EXPECT_EQ(rows.child(0).child(5).get_component<ui::Label>()->text, "30 MIN");
  EXPECT_EQ(rows.child(0).child(3).get_component<ui::Label>()->text, "4P");
  // Length and price of the first row are set by hand in the lobby's own lists, so that joining
  // has a price of 500 to compare with.
  lobby.timeValue[0] = 1800;
  lobby.roomPrice[0] = 500;
  session().Points = 499;
  tap("HomePanel/Contest");
  tap("ContestPanel/Tournaments");
  // The tournaments replace the rank list: one screen, one close control.
  EXPECT_FALSE(shown("ContestPanel"));
  EXPECT_TRUE(shown("WinnerListPanel/Close"));
  EXPECT_FALSE(shown("WinnerListPanel/TournamentContainer/RowsEmpty"));
  rows.child(0).child(4).get_component<ui::Button>()->click();
  EXPECT_EQ(headless::android(*app).toasts, (std::vector<std::string>{"Not Enough Coins"}));
  // A refused join must leave no tournament time behind.
  EXPECT_FALSE(app->prefs().has("TournamentTime"));
  // Having exactly the price is enough; 499 was one coin short.
  session().Points = 500;
  rows.child(0).child(4).get_component<ui::Button>()->click();
  EXPECT_EQ(app->prefs().get_int("TournamentTime"), 1800);
  // An empty answer replaces the whole container with a panel of its own. The note inside the
  // container is for the time before any answer has come.
  lobby.screens.tournaments({});
  run(0.1);
  EXPECT_TRUE(shown("WinnerListPanel/NoTournamentsPanel"));
  EXPECT_FALSE(shown("WinnerListPanel/TournamentContainer"));
  // Closing leads back to the contest panel from which the tournaments were opened, not to the
  // home screen.
  tap("WinnerListPanel/Close");
  EXPECT_TRUE(shown("ContestPanel"));
}

// Lists with nothing in them say so rather than stand blank.
TEST_F(Menu, EmptyListsSaySo) {
  tap("HomePanel/Contest");
  run(0.5);
  // No ranking has arrived yet, so the daily tab that opens first must show its note.
  EXPECT_TRUE(shown("ContestPanel/DailyGridEmpty"));
  EXPECT_NE(text("ContestPanel/DailyGridEmpty").find("No one is ranked"), std::string::npos);
  node("ContestPanel").get_component<offlineplay::ContestManager>()->InitUI({{"Ann", 30, 1}});
  run(0.1);
  EXPECT_FALSE(shown("ContestPanel/DailyGridEmpty"));
  EXPECT_TRUE(shown("ContestPanel/Daily/Chosen"));
  tap("ContestPanel/Weekly");
  run(0.1);
  EXPECT_TRUE(shown("ContestPanel/WeeklyGridEmpty"));
  EXPECT_TRUE(shown("ContestPanel/Weekly/Chosen")) << "the tab showing is marked";
  EXPECT_FALSE(shown("ContestPanel/Daily/Chosen"));
  EXPECT_FALSE(shown("ContestPanel/DailyGridEmpty")) << "a hidden list's note hides with it";
  tap("ContestPanel/Tournaments");
  run(0.5);
  // The lobby has sent no tournaments in this test, so the container itself is shown with its
  // note.
  EXPECT_TRUE(shown("WinnerListPanel/TournamentContainer/RowsEmpty"));
  open(scenes::build_menu_scene);
  tap("HomePanel/Friends");
  run(0.5);
  EXPECT_TRUE(shown("FriendListPanel/RowsEmpty"));
}

// The referral code goes to the share sheet under its chooser title.
TEST_F(Menu, SharingTheReferralCodeOpensTheShareSheet) {
  session().account.referral_code = "QX42";
  tap("HomePanel/Settings");
  tap("SettingPanel/Share");
  const auto& shared = headless::android(*app).shared;
  // Checked with an assert because the lines below read the first entry.
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].subject, "Referral Code");
  EXPECT_EQ(shared[0].chooser_title, "Share Via");
  // Only the end of the message is fixed here; the wording in front of the code is left open.
  EXPECT_TRUE(shared[0].text.ends_with("Your referral code is QX42"));
}

}  // namespace
