// The real ludo-server program, driven end to end by the official socket.io-client (npm): two
// guests sign up, come back with their secrets, find or open a two-seat room, fill it and play
// turns the server gives, each roll and move relayed to the other and never back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "rules/socket/ComputerPlayer.h"
#include "tests/server/socket_game/accounts/GameClient.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/support/TestApp.h"

namespace game_test {
namespace {

namespace json = boost::json;
using std::chrono::milliseconds;

constexpr milliseconds kNow{0};  // only what has already arrived

struct Device {
  std::unique_ptr<GameClient> client;
  std::string name;
};

json::object texts(std::initializer_list<std::pair<std::string_view, std::string>> keys) {
  json::object object;
  for (const auto& [key, value] : keys) object[key] = value;
  return object;
}

const json::object kTerms = texts(
    {{"seat_limit", "2"}, {"game_mode", "classic"}, {"wifi_mode", "online"}, {"stake_money", "50"}, {"win_money", "90"}});

class ProgramPlay : public testing::Test {
 protected:
  void SetUp() override {
    server_ = ServerProcess::start(testing_support::fresh_folder_for_this_test());
    ASSERT_TRUE(server_);
  }

  // A first start of the app: the empty name is free, so it registers as a guest; then a later
  // start on a new connection that proves the account with the secret it was handed.
  Device sign_in() {
    std::string name, secret;
    {
      auto first = GameClient::connect(server_->port());
      if (!first) return {};
      const auto free = first->ask("REQ_VALID_NAME", texts({{"name", ""}}), "REQ_VALID_NAME_RESULT");
      EXPECT_EQ(free ? text(*free, "result") : "no answer", "success");
      const auto made = first->ask("REQ_REGISTER", texts({{"signtype", ""}, {"username", ""}}), "GET_REGISTER_RESULT");
      if (!made) return {};
      EXPECT_EQ(text(*made, "result"), "success");
      name = text(*made, "username");
      secret = text(*made, "secret");
      EXPECT_NE(name.find("Guest"), std::string::npos) << name;
      EXPECT_EQ(integer(*made, "points"), 1000);
    }
    auto again = GameClient::connect(server_->port(), {{"username", name}, {"secret", secret}});
    if (!again) return {};
    const auto login = again->ask("REQ_LOGIN", texts({{"username", name}}), "GET_LOGIN_RESULT");
    EXPECT_EQ(login ? text(*login, "result") : "no answer", "success");
    EXPECT_EQ(login ? text(*login, "username") : "", name);
    return {std::move(again), name};
  }

  // `who` joins and gets the member list, which names `expected` in this order.
  void join(Device& who, const std::string& room, const std::vector<std::string>& expected) {
    const auto list = who.client->ask(
        "REQ_JOIN_ROOM", texts({{"username", who.name}, {"roomID", room}, {"photo", "http://p/x.png"}}),
        "REQ_USERLIST_ROOM_RESULT");
    ASSERT_TRUE(list);
    expect_members(*list, room, expected);
  }

  static void expect_members(const json::object& list, const std::string& room,
                             const std::vector<std::string>& expected) {
    EXPECT_EQ(text(list, "roomid"), room);
    const auto* members = list.if_contains("userlist");
    ASSERT_TRUE(members != nullptr && members->is_array());
    std::vector<std::string> names;
    for (const auto& member : members->get_array()) names.push_back(text(member.as_object(), "username"));
    EXPECT_EQ(names, expected);
  }

  std::unique_ptr<ServerProcess> server_;
};

TEST_F(ProgramPlay, TwoGuestsFillARoomAndPlayTheTurnsTheServerGives) {
  Device alice = sign_in();
  Device bob = sign_in();
  ASSERT_TRUE(alice.client && bob.client);

  const auto none = alice.client->ask("REQ_CHECK_ROOMS", kTerms, "REQ_CHECK_ROOMS_RESULT");
  ASSERT_TRUE(none);
  EXPECT_NE(text(*none, "result"), "success") << "nobody has opened a room yet";
  json::object create = kTerms;
  create["username"] = alice.name;
  create["room_title"] = alice.name + " has set a challenge";
  create["status"] = "ready";
  const auto created = alice.client->ask("REQ_CREATE_ROOM", create, "REQ_CREATE_ROOM_RESULT");
  ASSERT_TRUE(created);
  ASSERT_EQ(text(*created, "result"), "success") << text(*created, "message");
  const std::string room = text(*created, "roomID");
  ASSERT_NO_FATAL_FAILURE(join(alice, room, {alice.name}));

  const auto found = bob.client->ask("REQ_CHECK_ROOMS", kTerms, "REQ_CHECK_ROOMS_RESULT");
  ASSERT_TRUE(found);
  EXPECT_EQ(text(*found, "result"), "success");
  EXPECT_EQ(text(*found, "roomID"), room);
  ASSERT_NO_FATAL_FAILURE(join(bob, room, {alice.name, bob.name}));
  const auto alices = alice.client->answer("REQ_USERLIST_ROOM_RESULT");
  ASSERT_TRUE(alices);
  expect_members(*alices, room, {alice.name, bob.name});
  for (Device* d : {&alice, &bob}) {
    const auto entered = d->client->answer("REQ_ENTER_ROOM_RESULT");
    ASSERT_TRUE(entered) << d->name;
    EXPECT_EQ(text(*entered, "result"), "success");
  }

  // Seat s is member s of the list; both tables say they are up with die 0.
  Device* seats[] = {&alice, &bob};
  for (Device* d : seats)
    d->client->emit("REQ_TURNUSER", texts({{"roomid", room}, {"dice", "0"}, {"username", d->name}}));
  std::optional<json::object> turn = alice.client->answer("REQ_TURNUSER_RESULT");
  ASSERT_TRUE(turn);
  ASSERT_EQ(bob.client->answer("REQ_TURNUSER_RESULT"), turn) << "one turn, the same for both";
  const int first = text(*turn, "turnuser") == alice.name ? 0 : 1;
  auto state = rules::socket::GameState::create(rules::socket::Variant::classic, 2, first).value();

  // Until a few pawns have moved: the first six may be long in coming.
  int moves = 0;
  for (int played = 0; moves < 3; ++played) {
    ASSERT_LT(played, 200) << "no pawn moves: the dice or the rules are off";
    SCOPED_TRACE("turn " + std::to_string(played));
    const int seat = state.turn;
    ASSERT_EQ(text(*turn, "turnuser"), seats[seat]->name) << "the turn goes where the rules say";
    const auto die = integer(*turn, "dice");
    ASSERT_TRUE(die && *die >= 1 && *die <= 6);
    Device& holder = *seats[seat];
    Device& other = *seats[1 - seat];
    holder.client->emit("REQ_ROLL_DICE",
                        texts({{"roomid", room}, {"roller", holder.name}, {"dice", std::to_string(*die)}}));
    const auto rolled = other.client->answer("REQ_ROLL_DICE_RESULT");
    ASSERT_TRUE(rolled);
    EXPECT_EQ(text(*rolled, "roller"), holder.name);
    EXPECT_EQ(text(*rolled, "dice"), std::to_string(*die));
    ASSERT_TRUE(rules::socket::Rules::rollInPlace(state, static_cast<int>(*die)));
    if (state.phase == rules::socket::Phase::awaitingMove) {
      const rules::socket::Move move = *rules::socket::ComputerPlayer::choose(state);
      const bool leaving = move.kind == rules::socket::MoveKind::leaveYard;
      const auto& pawns = leaving ? state.seat(seat).yard : state.seat(seat).board;
      const auto path = std::to_string(std::find(pawns.begin(), pawns.end(), move.pawn) - pawns.begin());
      const std::string status = leaving ? "startmove" : "pathmove";
      holder.client->emit("REQ_MOVE_TOKEN",
                          texts({{"roomid", room}, {"mover", holder.name}, {"path", path}, {"status", status}}));
      const auto moved = other.client->answer("REQ_MOVE_TOKEN_RESULT");
      ASSERT_TRUE(moved);
      EXPECT_EQ(text(*moved, "mover"), holder.name);
      EXPECT_EQ(text(*moved, "status"), status);
      EXPECT_EQ(text(*moved, "path"), path);
      ASSERT_TRUE(rules::socket::Rules::applyInPlace(state, move));
      ++moves;
    }
    const std::string reported = state.turn == seat ? "6" : std::to_string(*die);
    for (Device* d : seats)
      d->client->emit("REQ_TURNUSER", texts({{"roomid", room}, {"dice", reported}, {"username", d->name}}));
    turn = holder.client->answer("REQ_TURNUSER_RESULT");
    ASSERT_TRUE(turn);
    ASSERT_EQ(other.client->answer("REQ_TURNUSER_RESULT"), turn);
    // The next turn left the server after any relay of this one, so a relay sent back to the
    // holder would have arrived by now.
    EXPECT_FALSE(holder.client->answer("REQ_ROLL_DICE_RESULT", kNow)) << "a roll came back to its sender";
    EXPECT_FALSE(holder.client->answer("REQ_MOVE_TOKEN_RESULT", kNow)) << "a move came back to its sender";
  }
}

}  // namespace
}  // namespace game_test
