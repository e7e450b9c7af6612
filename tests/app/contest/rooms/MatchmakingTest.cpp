// Contest matchmaking through the room service: who meets whom, when bots fill the free seats,
// and challenges between friends.

#include <gtest/gtest.h>

#include <array>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/ChallengeChat.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "tests/app/contest/rooms/ContestDevices.h"

namespace {

using contest::MyGameType;
using testing_support::ContestDevices;

// Drives devices against the in-process hubs and checks who shares a room, when bots take the free
// slots, and how private rooms and challenges lead to a table. Searches go through ContestDevices,
// while button clicks and direct joins are made inside an engine::App::Scope of the device
// concerned. WatchBots turns the session's changing list of opponents into times, and the timing
// checks allow one or two frames of slack because those times come from polling.
constexpr double kFrame = ContestDevices::kFrame;

class Matchmaking : public ::testing::Test {
 protected:
  testing_support::InProcessCloud cloud;
  ContestDevices table{cloud.factory(), [this](double seconds) { cloud.advance(seconds); }};

  double Now(ContestDevices::Device& device) { return device.app->clock().time(); }

  // The moments the bots took their slots, and the moment the table opened.
  struct Filling {
    // A value of -1 means the moment was never seen. A slot taken by a human therefore stays
    // negative, which the test with two humans relies on.
    std::array<double, 3> botJoined{-1, -1, -1};
    double tableOpened = -1;
  };
  // Times count from this call, not from the start of the search. The condition given to RunUntil
  // records what it sees on the way and holds once the table is open; if the seconds run out
  // first, tableOpened stays -1.
  Filling WatchBots(ContestDevices::Device& device, double seconds) {
    Filling seen;
    const double start = Now(device);
    table.RunUntil([&] {
      const auto& ids = table.Session(device).opponentsIDs;
      // Slot k counts only while the match is still being made and only if it holds exactly "_BOT"
      // and its own number. The first sighting is kept, since later polls find the entry no longer
      // negative.
      for (std::size_t k = 0; k < 3 && !table.Session(device).gameSceneStarted; ++k)
        if (k < ids.size() && ids[k] == "_BOT" + std::to_string(k) && seen.botJoined[k] < 0) seen.botJoined[k] = Now(device) - start;
      if (table.AtTable(device) && seen.tableOpened < 0) seen.tableOpened = Now(device) - start;
      return seen.tableOpened >= 0;
    }, seconds);
    return seen;
  }

  // A node that exists but is switched off, or sits under a parent that is, counts as not shown,
  // and so does a missing one.
  bool Shown(ContestDevices::Device& device, const char* name) {
    engine::Node* node = device.app->find_anywhere(name);
    return node != nullptr && node->active_in_hierarchy();
  }
};

TEST_F(Matchmaking, DevicesWithDifferentStakesNeverMeet) {
  auto& ten = table.Add("ten", 1);
  auto& twenty = table.Add("twenty", 2);
  table.Search(ten, {.stake = 10});
  table.Run(0.5);
  table.Search(twenty, {.stake = 20});
  // Five seconds is well short of the wait for bots, so each room should still hold only the
  // device that searched.
  table.Run(5);
  EXPECT_TRUE(table.Rooms(ten).in_room());
  EXPECT_TRUE(table.Rooms(twenty).in_room());
  EXPECT_NE(table.Rooms(ten).room_name(), table.Rooms(twenty).room_name());
  EXPECT_EQ(table.Rooms(ten).players().size(), 1u);
  EXPECT_EQ(table.Rooms(twenty).players().size(), 1u);
  // The room carries its match key under "m": the default classic mode, the default four-player
  // type and the stake of 10 run together. The other device's key differs in the stake.
  EXPECT_EQ(table.Rooms(ten).room_properties().at("m").as_string(), "ClassicFourPlayer10");
}

TEST_F(Matchmaking, ThreeBotsJoinAfterTheWaitAboutASecondApartAndTheGameStartsThreeSecondsAfterTheLast) {
  auto& alone = table.Add("alone", 3);
  table.Search(alone, {});
  const Filling filling = WatchBots(alone, 40);
  // 15 s for a human, 3 s once the room closes, then bot k after k + up to 0.9 s.
  for (int k = 0; k < 3; ++k) {
    // For bot 1 the bounds work out as 18.9 s to 20.1 s: 18 + 1 less one frame, and 18 + 1 + 0.9
    // plus two frames.
    EXPECT_GE(filling.botJoined[k], 18.0 + k - kFrame) << "bot " << k;
    EXPECT_LE(filling.botJoined[k], 18.0 + k + 0.9 + 2 * kFrame) << "bot " << k;
  }
  ASSERT_GE(filling.tableOpened, 0);
  EXPECT_NEAR(filling.tableOpened - filling.botJoined[2], 3.0, 2 * kFrame);
  const auto& names = table.Session(alone).opponentsNames;
  EXPECT_EQ(names.size(), 4u);
  // Starts at 1 because the first name is the player's own.
  for (std::size_t s = 1; s < names.size(); ++s) EXPECT_NE(names[s], "CPU") << "public tables give bots names";
}

TEST_F(Matchmaking, TheMenusContestOnlineEntryShowsTheMatchScreenAndOpensATableWithBots) {
  auto& player = table.Add("player", 11);
  {
    engine::App::Scope scope(*player.app);
    // Presses the real menu button instead of calling Search, so the test also covers the way from
    // the menu to the match screen.
    ASSERT_TRUE(player.app->find_anywhere("ContestOnline")->get_component<ui::Button>()->click());
  }
  table.Run(1.5);
  ASSERT_TRUE(Shown(player, "MatchScreen"));
  const auto* countDown = player.app->find_anywhere("MatchScreen")->find("LongWait")->get_component_in_children<ui::Label>();
  // The text depends on the 1.5 s run just above; another length of run needs another number here.
  EXPECT_EQ(countDown->text, "Finding players... 89");
  const Filling filling = WatchBots(player, 30);
  EXPECT_GE(filling.tableOpened, 0) << "three bots join and the table opens";
  EXPECT_EQ(table.SeatIds(player).size(), 4u);
}

TEST_F(Matchmaking, AgainstTheComputerTheBotIsCalledCpuAndComesWithoutTheWait) {
  auto& player = table.Add("player", 4);
  table.Search(player, {.type = MyGameType::comp});
  const Filling filling = WatchBots(player, 20);
  // The latest moment allowed is 4.1 s, while a public table's first bot is not accepted before
  // 17.9 s, so the 15 s wait for a human must have been left out.
  EXPECT_LE(filling.botJoined[0], 3.0 + 0.9 + 2 * kFrame);
  ASSERT_GE(filling.tableOpened, 0);
  EXPECT_EQ(table.Session(player).opponentsNames, (std::vector<std::string>{"Name of player", "CPU"}));
}

TEST_F(Matchmaking, ASecondHumanCancelsTheBotTimerWhichRestartsOnceItsSeatIsTaken) {
  auto& first = table.Add("first", 5);
  auto& second = table.Add("second", 6);
  table.Search(first, {});
  table.Run(10);
  table.Search(second, {});
  // Watching starts just after the second search, so the times below count from there. Had the
  // first wait simply gone on, bot 1 would be due after about 9 s instead of 19 s.
  const Filling filling = WatchBots(first, 40);
  // The second player takes slot 0, 10 s into the wait, and the wait starts again from there;
  // the bots take slots 1 and 2.
  EXPECT_LT(filling.botJoined[0], 0);
  for (int k = 1; k < 3; ++k) {
    EXPECT_GE(filling.botJoined[k], 18.0 + k - kFrame) << "bot " << k;
    EXPECT_LE(filling.botJoined[k], 18.0 + k + 0.9 + 2 * kFrame) << "bot " << k;
  }
  // The second device may open its table some frames after the first, so it gets a few more
  // seconds before the seats are compared.
  ASSERT_TRUE(table.RunUntil([&] { return table.AtTable(second); }, 5));
  EXPECT_EQ(table.SeatIds(second), table.SeatIds(first));
}

TEST_F(Matchmaking, APrivateRoomUnderAnEightDigitNameStartsWithWhoeverCameAndNoBots) {
  auto& owner = table.Add("owner", 9);
  auto& guest = table.Add("guest", 10);
  table.Search(owner, {.type = MyGameType::Private});
  table.Run(0.5);
  const std::string name = table.Rooms(owner).room_name();
  ASSERT_EQ(name.size(), 8u);
  EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }));
  EXPECT_EQ(table.Session(owner).privateRoomID, name);
  {
    engine::App::Scope scope(*guest.app);
    // Joins by name without going through Search: the session's type and JoinedByID and the room
    // name are all set before join() is called.
    table.Session(guest).type = MyGameType::Private;
    table.Session(guest).JoinedByID = true;
    table.Cloud(guest).roomname = name;
    table.Cloud(guest).join();
  }
  // Twenty seconds is past the 18 s after which bots begin to join a public table, so a bot timer
  // running here would have had time to act.
  table.Run(20);
  EXPECT_FALSE(table.AtTable(owner)) << "a private room waits for its owner";
  {
    engine::App::Scope scope(*owner.app);
    EXPECT_TRUE(owner.app->find_anywhere("StartPrivate")->get_component<ui::Button>()->click());
  }
  ASSERT_TRUE(table.RunUntil([&] { return table.AtTable(owner) && table.AtTable(guest); }, 5));
  // Exactly two ids in order of arrival: the free seats were neither filled by bots nor kept open.
  EXPECT_EQ(table.SeatIds(owner), (std::vector<std::string>{"owner", "guest"}));
  EXPECT_EQ(table.SeatIds(guest), table.SeatIds(owner));
}

// One balance tried against the stake of 10 that the invitation names, and whether the low-balance
// notice must appear.
struct Challenge {
  const char* name;
  const char* balance;
  bool lowBalance;
};

class Challenges : public Matchmaking, public ::testing::WithParamInterface<Challenge> {};

TEST_P(Challenges, AnAcceptedChallengeChecksTheBalanceAgainstTheStake) {
  auto& inviter = table.Add("inviter", 7);
  auto& friendDevice = table.Add("friend", 8);
  {
    engine::App::Scope scope(*inviter.app);
    // The text carries the stake and the room name, parted by a semicolon. The dialog must show
    // the 10, and accepting must try to join 12345678.
    contest::ChallengeChat::Instance()->challengeFriend("friend", "10;12345678");
  }
  table.Run(0.3);
  ASSERT_TRUE(Shown(friendDevice, "InvitationDialog"));
  engine::Node* text = friendDevice.app->find_anywhere("InvitationDialog")->find("Text");
  EXPECT_EQ(text->get_component<ui::Label>()->text, "Name of inviter Have Challenged You for a Rs.10 Match");
  // Set after the invitation arrived and before Accept is pressed, so the answer has to go by the
  // balance held at that time.
  table.Session(friendDevice).Balance = GetParam().balance;
  {
    engine::App::Scope scope(*friendDevice.app);
    friendDevice.app->find_anywhere("InvitationDialog")->find("Accept")->get_component<ui::Button>()->click();
  }
  table.Run(0.3);
  EXPECT_FALSE(Shown(friendDevice, "InvitationDialog"));
  EXPECT_EQ(table.Session(friendDevice).type, MyGameType::Private);
  EXPECT_EQ(Shown(friendDevice, "LowBalance"), GetParam().lowBalance);
  // The notice and the attempt to join exclude each other. A balance of 10.00 equals the stake and
  // still counts as too low; 11.00 goes on to the room.
  EXPECT_EQ(table.LogHas(friendDevice, "Trying to join room: 12345678"), !GetParam().lowBalance);
}

INSTANTIATE_TEST_SUITE_P(BalanceAgainstStake, Challenges,
                         ::testing::Values(Challenge{"EqualToTheStake", "10.00", true}, Challenge{"AboveTheStake", "11.00", false}),
                         [](const auto& challenge) { return std::string(challenge.param.name); });

}  // namespace
