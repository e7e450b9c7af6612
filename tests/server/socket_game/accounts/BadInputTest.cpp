// Every request the game server handles, sent with arguments no client of ours sends: wrong types,
// numbers out of range, text where numbers go, huge and odd text. The server refuses each, keeps
// the connection, and its records stay as they were.
#include <boost/json.hpp>
#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "protocol/socket/Events.h"

namespace game_test {
namespace {

namespace json = boost::json;
namespace ev = protocol::socket::event;

const char* const kRequests[] = {
    ev::REQ_VALID_NAME,  ev::REQ_REGISTER,    ev::REQ_LOGIN,           ev::REQ_CHECK_ROOMS,
    ev::REQ_CREATE_ROOM, ev::REQ_JOIN_ROOM,   ev::REQ_ROOM_INFO,       ev::REQ_LEAVE_ROOM,
    ev::REQ_UPDATE_USERINFO, ev::REQ_USER_INFO, ev::REQ_RANK_LIST,     ev::REQ_SPIN,
    ev::REQ_CHECK_REFFERAL, ev::REQ_CHECK_REFFERAL_BOUNCE, ev::REQ_GAME_HIST, ev::UPLOAD_USER_PHOTO,
    ev::REQ_TURNUSER,    ev::REQ_ROLL_DICE,   ev::REQ_MOVE_TOKEN,      ev::REQ_AUTO,
    ev::REQ_PAUSE,       ev::REQ_RESUME,      ev::Game_Fore_End,       ev::RECONNECTED,
    ev::REQ_CHAT};

// Every key any request or its records read.
const char* const kKeys[] = {
    "auto", "dice", "friend_played", "friend_won", "game_mode", "gamemode", "level", "message", "mover", "name",
    "old_socketID", "online_played", "online_won", "path", "photo", "photo_data", "points", "rank_type",
    "reconnecter", "referral", "referral_code", "roller", "roomID", "room_title", "roomid", "seat_limit",
    "seatlimit", "secret", "signtype", "stake_money", "stakemoney", "token", "tokenscaptured_mine",
    "tokenscaptured_opponents", "turnuser", "user", "userid", "wifi_mode", "win_money", "winmoney",
    "wonstreaks_best", "wonstreaks_current"};

// Values in every key but the ones that name the player.
json::array odd_values() {
  json::array values{42, -1, 1.5e308, true, nullptr, "", "-1", "99999999999999999999", "12abc",
                     "\"quoted\" back\\slash \xF0\x9F\x8E\xB2"};
  values.push_back(json::array{1, "2"});
  values.push_back(json::object{{"points", "5000"}});
  values.push_back(json::string(std::string(4000, '9')));
  return values;
}

class BadInput : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(start());
  }

  // Paced below the connection's flood limit: the point is what each request does.
  static void pace() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
};

TEST_F(BadInput, EveryRequestWithOddArgumentsIsRefusedAndChangesNothing) {
  auto ana = guest();
  auto bob = guest();
  ASSERT_TRUE(ana.client && bob.client);
  const std::int64_t points = points_of(ana);
  const std::int64_t bob_points = points_of(bob);
  const std::int64_t accounts_before = accounts();

  for (const char* request : kRequests) {
    for (const json::array& args : {json::array{}, json::array{"text"}, json::array{7}, json::array{json::array{}}}) {
      ana.client->emit_raw(request, args);
      pace();
    }
    for (const json::value& odd : odd_values()) {
      // Blank text in every key is a real guest sign-up, not an odd one.
      if (request == std::string_view(ev::REQ_REGISTER) && odd == "") continue;
      json::object data;
      for (const char* key : kKeys) data[key] = odd;
      // Named as the player, so each request gets past who it is from to what it carries.
      data["username"] = ana.name;
      ana.client->emit(request, data);
      pace();
    }
  }

  // Still connected and answered in order; nobody's points moved and no account was half made.
  const auto card = ana.client->ask(ev::REQ_USER_INFO, {{"username", ana.name}}, ev::GET_USERINFO_RESULT);
  ASSERT_TRUE(card) << "the connection did not survive the odd requests";
  EXPECT_EQ(text(*card, "result"), "success");
  EXPECT_EQ(points_of(ana), points);
  EXPECT_EQ(points_of(bob), bob_points);
  EXPECT_EQ(accounts(), accounts_before);
  const auto valid = bob.client->ask(ev::REQ_VALID_NAME, {{"name", "someone"}}, ev::REQ_VALID_NAME_RESULT);
  ASSERT_TRUE(valid);
  EXPECT_EQ(text(*valid, "result"), "success");
}

}  // namespace
}  // namespace game_test
