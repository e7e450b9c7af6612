// The lobby services against the real server over loopback: the server's records decide every
// points change, whatever the client reports.
#include <boost/json.hpp>
#include <fstream>

#include "GameFixture.h"
#include "server/socket_game/accounts/Ledger.h"

namespace game_test {
namespace {

namespace json = boost::json;

constexpr std::int64_t kDay = 24 * 3600;

json::object user_info(const Player& p, std::int64_t points, std::int64_t level = 0, std::int64_t played = 0) {
  json::object data{{"username", p.name}, {"points", std::to_string(points)}, {"level", std::to_string(level)}};
  for (const char* key : {"online_played", "online_won", "friend_played", "friend_won", "tokenscaptured_mine",
                          "tokenscaptured_opponents", "wonstreaks_current", "wonstreaks_best"}) {
    data[key] = std::to_string(key == std::string("online_played") ? played : 0);
  }
  return data;
}

class Lobby : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(start(settings_));
  }

  // Sends the record and answers whether the server took it.
  bool update(Player& p, std::int64_t points, std::int64_t level = 0, std::int64_t played = 0) {
    const auto answer = p.client->ask("REQ_UPDATE_USERINFO", user_info(p, points, level, played), "REQ_UPDATE_USERINFO_RESULT");
    return answer && text(*answer, "result") == "success";
  }

  std::int64_t level_of(const Player& p) {
    return server_.service->accounts().find_by_id(id_of(p)).value()->level;
  }

  socket_game::GameSettings settings_;
};

TEST_F(Lobby, PointsAboveTheServersRecordAreRefusedAndNothingIsStored) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  ASSERT_TRUE(server_.service->accounts().record_game({id_of(ana), true, true, 0, 0, "game:1:ana"}));
  EXPECT_FALSE(update(ana, 1001, 1, 1));  // no spin granted: one point more is nothing the server paid
  EXPECT_FALSE(update(ana, 999999, 1, 1));
  EXPECT_EQ(points_of(ana), 1000);
  EXPECT_EQ(level_of(ana), 0);
  EXPECT_TRUE(update(ana, 1000, 1, 1));
  EXPECT_EQ(level_of(ana), 1);
  // A lower figure is accepted but never lowers the server's balance; a level beyond the games
  // the server counted is not kept, nor are statistics it never saw.
  EXPECT_TRUE(update(ana, 10, 5, 40));
  EXPECT_EQ(points_of(ana), 1000);
  EXPECT_EQ(level_of(ana), 1);
  EXPECT_EQ(server_.service->accounts().find_by_id(id_of(ana)).value()->stats.online_played, 1);
}

// Only a built-in avatar's key is kept; an address, a number beyond the set or any other value
// is named as not stored and leaves the kept key, and an empty one (a photo instead) too.
TEST_F(Lobby, OnlyABuiltInAvatarKeyIsKept) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  const auto kept = [&] { return server_.service->accounts().find_by_id(id_of(ana)).value()->avatar; };
  const struct {
    json::value avatar;
    const char* kept;
    bool named;  // the reply names the avatar as not stored
  } cases[] = {
      {json::value("3"), "3", false},   {json::value("8"), "8", false},     {json::value("9"), "8", true},
      {json::value("03"), "8", true},   {json::value("0"), "8", true},      {json::value("http://evil/x.png"), "8", true},
      {json::value(4), "8", true},      {json::value(""), "8", false},      {json::value("Avatar2"), "8", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(json::serialize(c.avatar));
    auto data = user_info(ana, 1000);
    data["avatar"] = c.avatar;
    const auto answer = ana.client->ask("REQ_UPDATE_USERINFO", data, "REQ_UPDATE_USERINFO_RESULT");
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(*answer, "result"), "success");
    const bool named = answer->contains("message") && text(*answer, "message").find("avatar") != std::string::npos;
    EXPECT_EQ(named, c.named);
    EXPECT_EQ(kept(), c.kept);
  }
}

TEST_F(Lobby, RewardedVideosArePaidUpToTheDailyLimit) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  std::int64_t expected = 1000;
  for (int video = 1; video <= settings_.lobby.videos_per_day; ++video) {
    expected += settings_.lobby.video_reward;
    EXPECT_TRUE(update(ana, expected)) << "video " << video;
  }
  EXPECT_FALSE(update(ana, expected + settings_.lobby.video_reward));
  EXPECT_EQ(points_of(ana), expected);
  now_ += kDay;
  EXPECT_TRUE(update(ana, expected + settings_.lobby.video_reward));
}

TEST_F(Lobby, OneSpinPerPeriodPaidOnceWithinTheWheelsLimit) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  const auto spin = [&] { return ana.client->ask("REQ_SPIN", {{"username", ana.name}}, "REQ_SPIN_RESULT"); };
  auto first = spin();
  ASSERT_TRUE(first);
  EXPECT_EQ(text(*first, "result"), "success");
  auto again = spin();  // granted and not yet paid: the wheel may still turn
  ASSERT_TRUE(again);
  EXPECT_EQ(text(*again, "result"), "success");

  EXPECT_FALSE(update(ana, 1000 + settings_.lobby.spin_max_prize + 1));
  EXPECT_TRUE(update(ana, 1250));
  EXPECT_EQ(points_of(ana), 1250);
  EXPECT_FALSE(update(ana, 1500));  // the period's spin has paid

  now_ += 3600 + 61;
  const auto refused = spin();
  ASSERT_TRUE(refused);
  EXPECT_NE(text(*refused, "result"), "success");
  const auto left = kDay - 3661;
  EXPECT_EQ(integer(*refused, "hours"), left / 3600);
  EXPECT_EQ(integer(*refused, "minutes"), left / 60 % 60);
  EXPECT_EQ(integer(*refused, "seconds"), left % 60);

  now_ += left;
  const auto next = spin();
  ASSERT_TRUE(next);
  EXPECT_EQ(text(*next, "result"), "success");
  EXPECT_EQ(points_of(ana), 1250);
}

TEST_F(Lobby, AReferralCodeIsCreditedOnceAndNeverToItsOwner) {
  auto ana = registered("ana");
  auto bob = registered("bob");
  auto cy = registered("cy");
  ASSERT_TRUE(ana.client && bob.client && cy.client);
  const auto code_of = [&](const Player& p) { return server_.service->accounts().find_by_id(id_of(p)).value()->referral_code; };
  const auto refer = [&](Player& p, const std::string& code) {
    const auto answer = p.client->ask("REQ_CHECK_REFFERAL", {{"username", p.name}, {"referral", code}},
                                      "REQ_CHECK_REFFERAL_RESULT");
    return answer && text(*answer, "result") == "success";
  };
  EXPECT_FALSE(refer(ana, code_of(ana)));
  EXPECT_FALSE(refer(bob, "NOSUCHCD"));
  EXPECT_TRUE(refer(bob, code_of(ana)));
  EXPECT_FALSE(refer(bob, code_of(ana)));
  EXPECT_FALSE(refer(bob, code_of(cy)));
  EXPECT_FALSE(refer(ana, code_of(bob)));  // the pair cannot pay each other back
  EXPECT_TRUE(refer(cy, code_of(ana)));
  EXPECT_EQ(points_of(bob), 1200);
  EXPECT_EQ(points_of(cy), 1200);
  EXPECT_EQ(points_of(ana), 1400);
  // The new player's client reports the 200 it shows: already the server's figure.
  EXPECT_TRUE(update(bob, 1200));
  EXPECT_EQ(points_of(bob), 1200);

  const auto bounce = [&] {
    return ana.client->ask("REQ_CHECK_REFFERAL_BOUNCE", {{"username", ana.name}}, "REQ_CHECK_REFFERAL_BOUNCE_RESULT");
  };
  const auto paid = bounce();
  ASSERT_TRUE(paid);
  EXPECT_EQ(text(*paid, "result"), "success");
  EXPECT_EQ(integer(*paid, "bounce"), 400);
  EXPECT_EQ(integer(*paid, "referCount"), 2);
  const auto later = bounce();
  ASSERT_TRUE(later);
  EXPECT_EQ(integer(*later, "bounce"), 0);
  EXPECT_EQ(integer(*later, "referCount"), 2);
  EXPECT_EQ(points_of(ana), 1400);
}

TEST_F(Lobby, RankListsOrderPrizesOfThePeriodWithTiesToTheOlderAccount) {
  auto ana = registered("ana");
  auto bob = registered("bob");
  auto cy = registered("cy");
  auto dee = registered("dee");
  ASSERT_TRUE(ana.client && bob.client && cy.client && dee.client);
  auto& ledger = server_.service->accounts();
  const auto prize = [&](const Player& p, std::int64_t amount, const std::string& key) {
    ASSERT_TRUE(ledger.change_points({id_of(p), amount, std::string(socket_game::points_reason::kPrize), key}));
  };
  // now_ is Sunday 15 June: the Sunday before is last week, the Friday before is this week.
  now_ -= 7 * kDay;
  prize(dee, 900, "p0");
  now_ += 5 * kDay;
  prize(cy, 250, "p5");
  now_ += 2 * kDay;
  prize(cy, 300, "p1");
  prize(bob, 500, "p2");
  prize(ana, 200, "p3");
  prize(ana, 100, "p4");
  ASSERT_TRUE(ledger.change_points({id_of(dee), 5000, std::string(socket_game::points_reason::kSpin), "spin:x"}));

  struct Case {
    const char* type;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  const Case cases[] = {
      {"daily", {{"bob", "500"}, {"ana", "300"}, {"cy", "300"}}},
      {"week", {{"cy", "550"}, {"bob", "500"}, {"ana", "300"}}},
      {"month", {{"dee", "900"}, {"cy", "550"}, {"bob", "500"}, {"ana", "300"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto answer = ana.client->ask("REQ_RANK_LIST", {{"rank_type", c.type}}, "REQ_RANK_LIST_RESULT");
    ASSERT_TRUE(answer);
    ASSERT_EQ(text(*answer, "result"), "success");
    const auto& users = answer->at("users").as_array();
    ASSERT_EQ(users.size(), c.expected.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
      EXPECT_EQ(text(users[i].as_object(), "username"), c.expected[i].first) << i;
      EXPECT_EQ(text(users[i].as_object(), "points"), c.expected[i].second) << i;
      EXPECT_EQ(text(users[i].as_object(), "level"), "0") << i;
    }
  }
  const auto bad = ana.client->ask("REQ_RANK_LIST", {{"rank_type", "year"}}, "REQ_RANK_LIST_RESULT");
  ASSERT_TRUE(bad);
  EXPECT_NE(text(*bad, "result"), "success");
  // A reported prize is checked against the ledger.
  for (const auto& [points, ok] : {std::pair{"500", true}, std::pair{"501", false}}) {
    const auto hist = bob.client->ask("REQ_GAME_HIST", {{"username", "bob"}, {"points", points}}, "REQ_GAME_HIST_RESULT");
    ASSERT_TRUE(hist);
    EXPECT_EQ(text(*hist, "result") == "success", ok) << points;
  }
}

}  // namespace
}  // namespace game_test
