/*
 * Runs a real game server on loopback for one test and plays its clients. SetUp opens a fresh
 * database and builds the account store and stake book on it; start then builds the room service,
 * the handler and the listening server on top of those. Only after start is there a port, so the
 * helpers that make players, open rooms and fill them must come later. Those helpers send the same
 * requests a device would and read the answers off each client's queue, so what they leave unread
 * is still there for the test.
 */
#include "RoomsFixture.h"


#include "server/socket_game/accounts/AccountSchema.h"
#include "server/socket_game/accounts/Secrets.h"
#include "server/store/OpenDatabase.h"
#include "tests/support/TestApp.h"

namespace rooms_test {

namespace json = boost::json;
using game_test::text;

// Numbers must already be text when passed in. If a key is repeated, the last value stays.
json::object message(std::initializer_list<std::pair<std::string_view, std::string>> keys) {
  json::object object;
  for (const auto& [key, value] : keys) object[key] = value;
  return object;
}

void RoomsFixture::SetUp() {
  folder_ = testing_support::fresh_folder_for_this_test();
  auto db = store::open_database("sqlite:" + (folder_ / "game.db").string());
  ASSERT_TRUE(db) << db.error();
  db_ = std::move(db).value();
  const auto migrated = socket_game::migrate_accounts(*db_);
  ASSERT_TRUE(migrated) << migrated.error();
  accounts_ = std::make_unique<socket_game::AccountStore>(
      *db_, [] { return 1'750'000'000; }, kSignupPoints);
  stakes_ = std::make_unique<socket_game::StakeBook>(*accounts_);
}

void RoomsFixture::TearDown() {
  // Without a successful build in start there is no server. Stopping it here, before the members
  // are destroyed, matters because its hooks capture this fixture and use rooms_ and sessions_.
  if (server_) server_->stop();
}

void RoomsFixture::start(socket_game::RoomConfig config, std::shared_ptr<socket_game::DieSource> dice) {
  // The fixture owns dice_, so this pointer has a deleter that does nothing. A test can therefore
  // go on scripting dice_ after the server is running.
  if (!dice) dice = std::shared_ptr<socket_game::DieSource>(&dice_, [](socket_game::DieSource*) {});
  // The strand lambda reads server_ when it is called, not now: the server is only created further
  // down, because it needs the handler, which is built after the rooms.
  rooms_ = std::make_unique<socket_game::RoomService>(
      sessions_, *accounts_, *stakes_, [this] { return server_->make_strand(); }, config, dice);
  rooms_->register_events(router_);
  handler_ = std::make_unique<socket_game::GameServer>(router_, sessions_);
  handler_->add_connect_hook([this](const transport::socketio::ConnectionPtr& conn) {
    const auto id = text(conn->auth(), "user_id");
    // A connection without a user_id stays unbound, which is how a test gets a client that is not
    // signed in.
    if (!id.empty()) sessions_.bind(conn, {std::stoll(id), text(conn->auth(), "user_name")});
  });
  handler_->add_close_hook(
      [this](const transport::socketio::ConnectionPtr& conn) { rooms_->connection_closed(conn); });
  transport::socketio::ServerConfig server_config;
  server_config.threads = 2;
  // The tests play as fast as the server answers, far above what a table sends; the flood limit
  // has its own tests.
  server_config.events_per_second = 10'000;
  server_config.event_burst = 10'000;
  server_ = std::make_unique<transport::socketio::Server>(server_config, *handler_);
  const auto port = server_->start();
  ASSERT_TRUE(port) << port.error();
  port_ = *port;
}

Player RoomsFixture::player(const std::string& name) {
  // This function returns a value, so it can't use ASSERT: a failed creation is recorded and the
  // player goes on with id 0.
  const auto made = accounts_->create({name, "", socket_game::Secrets::hash("secret")});
  EXPECT_TRUE(made) << made.error();
  Player who{nullptr, name, made ? made->id : 0};
  who.client = connect_as(who);
  return who;
}

std::unique_ptr<GameClient> RoomsFixture::connect_as(const Player& who) {
  auto client = GameClient::connect(port_, {{"user_id", std::to_string(who.id)}, {"user_name", who.name}});
  EXPECT_TRUE(client);
  return client;
}

std::string RoomsFixture::open_room(Player& creator, const std::string& wifi, int seats, int stake,
                                    const std::string& title) {
  // The prize comes from the default terms, for example 180 for a stake of 100, and is 0 for a
  // stake those terms do not offer.
  const auto prize = socket_game::RoomConfig{}.prize_for(stake).value_or(0);
  const auto created = creator.client->ask("REQ_CREATE_ROOM",
                                           message({{"username", creator.name},
                                                    {"room_title", title},
                                                    {"seat_limit", std::to_string(seats)},
                                                    {"status", "ready"},
                                                    {"game_mode", "classic"},
                                                    {"wifi_mode", wifi},
                                                    {"stake_money", std::to_string(stake)},
                                                    {"win_money", std::to_string(prize)}}),
                                           "REQ_CREATE_ROOM_RESULT");
  if (!created) return {};
  EXPECT_EQ(text(*created, "result"), "success") << text(*created, "message");
  const std::string room = text(*created, "roomID");
  // The creator takes a seat with the same join request as a guest, so the first member list is
  // already read when this returns.
  join(creator, room);
  return room;
}

void RoomsFixture::join(Player& who, const std::string& room) {
  const auto list = who.client->ask(
      "REQ_JOIN_ROOM", message({{"username", who.name}, {"roomID", room}, {"photo", "http://p/x.png"}}),
      "REQ_USERLIST_ROOM_RESULT");
  ASSERT_TRUE(list);
  EXPECT_EQ(text(*list, "roomid"), room);
}

std::string RoomsFixture::start_game(Player& a, Player& b, int stake) {
  const std::string room = open_room(a, "online", 2, stake, a.name + " has set a challenge");
  join(b, room);
  // The join by b sends a second list to a. It is read here so that a later wait for a list does
  // not pick up this old one.
  EXPECT_TRUE(a.client->answer("REQ_USERLIST_ROOM_RESULT")) << "the list again when b joins";
  for (Player* who : {&a, &b}) {
    const auto entered = who->client->answer("REQ_ENTER_ROOM_RESULT");
    EXPECT_EQ(entered ? text(*entered, "result") : "nothing", "success") << who->name;
  }
  return room;
}

std::int64_t RoomsFixture::points_of(const Player& who) {
  const auto points = accounts_->points_of(who.id);
  EXPECT_TRUE(points) << points.error();
  return points.value_or(-1);
}

}  // namespace rooms_test
