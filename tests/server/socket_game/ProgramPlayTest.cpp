// The real ludo-server program, driven end to end by the official socket.io-client (npm), both on
// a WebSocket from the start and with the client's defaults (long-polling, then the upgrade): two
// guests sign up, come back with their secrets, find or open a two-seat room, fill it and play
// turns the server gives, each roll and move relayed to the other and never back; a binary upload
// and an unknown namespace are refused without harm. Stakes of games the program is killed or
// stopped in the middle of come back once, and the books stay right.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <boost/json/serialize.hpp>
#include <fmt/format.h>

#include "common/Files.h"
#include "rules/socket/ComputerPlayer.h"
#include "server/store/OpenDatabase.h"
#include "tests/server/store/StoreFixture.h"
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
  std::string id;
};

json::object texts(std::initializer_list<std::pair<std::string_view, std::string>> keys) {
  json::object object;
  for (const auto& [key, value] : keys) object[key] = value;
  return object;
}

const json::object kTerms = texts(
    {{"seat_limit", "2"}, {"game_mode", "classic"}, {"wifi_mode", "online"}, {"stake_money", "50"}, {"win_money", "90"}});

// The parameter is how the client starts: "websocket", or "default".
class ProgramPlay : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    folder_ = testing_support::fresh_folder_for_this_test();
    server_ = ServerProcess::start(folder_);
    ASSERT_TRUE(server_);
  }

  // A first start of the app: the empty name is free, so it registers as a guest; then a later
  // start on a new connection that proves the account with the secret it was handed.
  Device sign_in() {
    std::string name, secret;
    {
      auto first = GameClient::connect(server_->port(), {}, GetParam());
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
    auto again = GameClient::connect(server_->port(), {{"username", name}, {"secret", secret}}, GetParam());
    if (!again) return {};
    const auto login = again->ask("REQ_LOGIN", texts({{"username", name}}), "GET_LOGIN_RESULT");
    EXPECT_EQ(login ? text(*login, "result") : "no answer", "success");
    EXPECT_EQ(login ? text(*login, "username") : "", name);
    return {std::move(again), name, login ? text(*login, "userid") : ""};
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

  // The number of the room `creator` opens on `terms`; empty, and a failed test, when refused.
  static std::string open_room(Device& creator, const json::object& terms) {
    json::object create = terms;
    create["username"] = creator.name;
    create["room_title"] = creator.name + " has set a challenge";
    create["status"] = "ready";
    const auto created = creator.client->ask("REQ_CREATE_ROOM", create, "REQ_CREATE_ROOM_RESULT");
    EXPECT_TRUE(created && text(*created, "result") == "success") << (created ? text(*created, "message") : "no answer");
    return created ? text(*created, "roomID") : "";
  }

  std::filesystem::path folder_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_P(ProgramPlay, TwoGuestsFillARoomAndPlayTheTurnsTheServerGives) {
  Device alice = sign_in();
  Device bob = sign_in();
  ASSERT_TRUE(alice.client && bob.client);

  const auto none = alice.client->ask("REQ_CHECK_ROOMS", kTerms, "REQ_CHECK_ROOMS_RESULT");
  ASSERT_TRUE(none);
  EXPECT_NE(text(*none, "result"), "success") << "nobody has opened a room yet";
  const std::string room = open_room(alice, kTerms);
  ASSERT_FALSE(room.empty());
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

// The game reads a picture as Base64 text: the same upload with the bytes as a binary attachment
// is refused as any value of the wrong type is, stores nothing, and the connection goes on.
TEST_P(ProgramPlay, ABinaryPictureIsRefusedAndTheConnectionGoesOn) {
  Device alice = sign_in();
  ASSERT_TRUE(alice.client);
  alice.client->emit_binary("UPLOAD_USER_PHOTO", texts({{"userid", alice.id}}), "photo_data", 3000);
  const auto refused = alice.client->answer("UPLOAD_USER_PHOTO_RESULT");
  ASSERT_TRUE(refused);
  EXPECT_NE(text(*refused, "result"), "success");
  EXPECT_TRUE(text(*refused, "photo").empty());

  // A one-pixel PNG, as the app sends a picture.
  constexpr const char* kPixel =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
  const auto stored = alice.client->ask("UPLOAD_USER_PHOTO", texts({{"userid", alice.id}, {"photo_data", kPixel}}),
                                        "UPLOAD_USER_PHOTO_RESULT");
  ASSERT_TRUE(stored);
  EXPECT_EQ(text(*stored, "result"), "success");
  EXPECT_NE(text(*stored, "photo").find("/photos/"), std::string::npos) << text(*stored, "photo");
}

TEST_P(ProgramPlay, AnUnknownNamespaceGetsAConnectErrorAndTheGameStillAnswers) {
  auto peer = interop::NodePeer::start(
      "client.js", {"--url", "http://127.0.0.1:" + std::to_string(server_->port()), "--transports", GetParam(),
                    "--namespaces", json::serialize(json::array{"/nowhere", "/"})});
  ASSERT_TRUE(peer) << peer.error();
  auto& client = *peer.value();
  const auto refused = client.wait_for(
      [](const json::object& l) { return interop::text_of(l, "event") == "connect_error"; }, kWait);
  ASSERT_TRUE(refused);
  EXPECT_EQ(interop::text_of(*refused, "nsp"), "/nowhere");
  EXPECT_EQ(interop::text_of(*refused, "message"), "Invalid namespace");
  const auto connected = client.wait_event("connect", kWait);
  ASSERT_TRUE(connected);
  EXPECT_EQ(interop::text_of(*connected, "nsp"), "/");
  client.send({{"cmd", "emit"}, {"event", "REQ_VALID_NAME"}, {"args", json::array{texts({{"name", "nobody"}})}}});
  const auto answer = client.wait_for(
      [](const json::object& l) { return interop::text_of(l, "name") == "REQ_VALID_NAME_RESULT"; }, kWait);
  ASSERT_TRUE(answer);
  EXPECT_EQ(interop::text_of(*answer, "nsp"), "/");
}

// What `storage` holds: each account's balance and its ledger rows by reason, and the audit's exit
// code and what it printed (its log in `folder`). Read while no program runs on it.
struct Books {
  std::vector<std::int64_t> balances;
  std::map<std::string, std::int64_t> rows_by_reason;
  int audit_exit = -1;
  std::string audit_said;
};

Books books_in(const std::filesystem::path& folder, const std::string& storage) {
  Books books;
  const auto log = folder / "audit.log";
  books.audit_exit = exit_code_of({"game", "--audit", "--data-dir", folder.string(), "--storage", storage}, log);
  books.audit_said = ludo::read_file(log).value_or("");
  auto db = store::open_database(storage);
  EXPECT_TRUE(db) << db.error();
  if (!db) return books;
  const auto accounts = (*db)->query("SELECT points FROM accounts ORDER BY id");
  const auto reasons = (*db)->query("SELECT reason, COUNT(*) AS n FROM points_ledger GROUP BY reason");
  EXPECT_TRUE(accounts && reasons);
  for (const auto& row : accounts.value_or(store::Rows{})) books.balances.push_back(row.int64("points").value_or(-1));
  for (const auto& row : reasons.value_or(store::Rows{}))
    books.rows_by_reason[row.text("reason").value_or("?")] = row.int64("n").value_or(-1);
  return books;
}

// Two guests fill a staked room and the first turn is given; then the program ends without the
// game: killed (no chance to settle anything), or stopped by a signal, serving the game alone or
// every service. Each stake comes back exactly once, at the stop or at the next start, and a
// further start gives nothing more.
class ProgramStakes : public ProgramPlay {
 protected:
  void cut_short_and_restart(const char* command, int signal, const std::string& storage) {
    SCOPED_TRACE(fmt::format("ludo-server {}, {}, {}", command, strsignal(signal), storage));
    const auto folder = folder_ / fmt::format("{}-{}", command, signal);
    const std::vector<std::string> on_storage = {"--storage", storage};
    server_ = ServerProcess::start(folder, on_storage, command);
    ASSERT_TRUE(server_);
    {
      Device alice = sign_in();
      Device bob = sign_in();
      ASSERT_TRUE(alice.client && bob.client);
      const std::string room = open_room(alice, kStaked);
      ASSERT_FALSE(room.empty());
      ASSERT_NO_FATAL_FAILURE(join(alice, room, {alice.name}));
      ASSERT_NO_FATAL_FAILURE(join(bob, room, {alice.name, bob.name}));
      for (Device* d : {&alice, &bob}) {
        const auto entered = d->client->answer("REQ_ENTER_ROOM_RESULT");
        ASSERT_TRUE(entered && text(*entered, "result") == "success") << d->name;
        d->client->emit("REQ_TURNUSER", texts({{"roomid", room}, {"dice", "0"}, {"username", d->name}}));
      }
      ASSERT_TRUE(alice.client->answer("REQ_TURNUSER_RESULT")) << "the game did not begin";
      const auto relogin = alice.client->ask("REQ_LOGIN", texts({{"username", alice.name}}), "GET_LOGIN_RESULT");
      ASSERT_TRUE(relogin);
      EXPECT_EQ(integer(*relogin, "points"), 900) << "the stake is taken";
      const int status = server_->end(signal);
      if (signal != SIGKILL) {
        EXPECT_EQ(status, 0) << "a stop by a signal exits 0";
      }
    }
    const Books after_end = books_in(folder, storage);
    if (signal == SIGKILL) {
      EXPECT_EQ(after_end.audit_exit, 1) << "the killed run's stakes are open: " << after_end.audit_said;
      EXPECT_NE(after_end.audit_said.find("still open"), std::string::npos) << after_end.audit_said;
    } else {
      EXPECT_EQ(after_end.balances, (std::vector<std::int64_t>{1000, 1000})) << "refunded at the stop";
      EXPECT_EQ(after_end.audit_exit, 0) << after_end.audit_said;
    }
    for (int start = 1; start <= 2; ++start) {
      server_ = ServerProcess::start(folder, on_storage);
      ASSERT_TRUE(server_);
      EXPECT_EQ(server_->end(SIGTERM), 0);
      const Books books = books_in(folder, storage);
      EXPECT_EQ(books.balances, (std::vector<std::int64_t>{1000, 1000})) << "start " << start;
      EXPECT_EQ(books.rows_by_reason, (std::map<std::string, std::int64_t>{{"signup", 2}, {"stake", 2}, {"refund", 2}}));
      EXPECT_EQ(books.audit_exit, 0) << books.audit_said;
      EXPECT_NE(books.audit_said.find("audit: clean; 2 accounts, 6 ledger rows; 2 stakes: 0 played, 2 refunded, 0 open"),
                std::string::npos) << books.audit_said;
    }
  }

  const json::object kStaked = texts({{"seat_limit", "2"}, {"game_mode", "classic"}, {"wifi_mode", "online"},
                                      {"stake_money", "100"}, {"win_money", "180"}});
};

TEST_P(ProgramStakes, TheStakesOfAGameCutShortByAKillOrAStopComeBackOnce) {
  const std::pair<const char*, int> ends[] = {{"game", SIGKILL}, {"game", SIGTERM}, {"game", SIGINT}, {"all", SIGTERM}};
  for (const auto& [command, signal] : ends) {
    const auto storage = "sqlite:" + (folder_ / fmt::format("{}-{}.db", command, signal)).string();
    ASSERT_NO_FATAL_FAILURE(cut_short_and_restart(command, signal, storage));
  }
}

TEST_P(ProgramStakes, TheStakesOfAGameCutShortComeBackOnceOnPostgres) {
  for (const int signal : {SIGKILL, SIGTERM}) {
    const auto storage = store_test::fresh_database_url(
        store_test::Driver::postgres, fmt::format("{}_{}", store_test::current_test_label(), signal));
    ASSERT_TRUE(storage) << storage.error();
    ASSERT_NO_FATAL_FAILURE(cut_short_and_restart("game", signal, *storage));
  }
}

// The transport's settings are the program's options.
TEST(ProgramTransportOptions, AllowedOriginsAndTheHandshakeTimeOut) {
  const auto server = ServerProcess::start(testing_support::fresh_folder_for_this_test(),
                                           {"--allowed-origins", "http://game.example,https://game.example",
                                            "--handshake-timeout-ms", "300"});
  ASSERT_TRUE(server);
  const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
  const auto handshake_from = [&](const std::string& origin) {
    auto fetch = interop::NodePeer::start(
        "http-request.js", {"--url", base + "/socket.io/?EIO=4&transport=polling", "--headers",
                            json::serialize(json::object{{"Origin", origin}})});
    EXPECT_TRUE(fetch) << fetch.error();
    return fetch ? fetch.value()->wait_event("response", kWait) : std::nullopt;
  };
  const auto allowed = handshake_from("https://game.example");
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->at("status"), 200);
  EXPECT_EQ(interop::text_of(allowed->at("headers").as_object(), "access-control-allow-origin"),
            "https://game.example");
  const auto foreign = handshake_from("https://elsewhere.example");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->at("status"), 403);

  // A WebSocket that never connects a namespace is closed once the handshake time is up.
  auto silent = interop::NodePeer::start("raw-ws.js", {"--url", "ws://127.0.0.1:" + std::to_string(server->port()) +
                                                                    "/socket.io/?EIO=4&transport=websocket"});
  ASSERT_TRUE(silent) << silent.error();
  const auto closed = silent.value()->wait_event("close", kWait);
  ASSERT_TRUE(closed);
  EXPECT_EQ(interop::text_of(*closed, "reason"), "handshake timeout");
}

INSTANTIATE_TEST_SUITE_P(Clients, ProgramPlay, testing::Values("websocket", "default"),
                         [](const auto& param_info) { return param_info.param; });
INSTANTIATE_TEST_SUITE_P(Clients, ProgramStakes, testing::Values("websocket"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace game_test
