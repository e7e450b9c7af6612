#pragma once
// The room service for real on loopback: the game server's handler and event router, the real
// account store on a fresh SQLite file as the ledger, and dice the case controls. Connections are
// bound to the account their auth payload names ({"user_id", "user_name"}), standing in for the
// sign-in, which is not what these cases test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScriptedDice.h"
#include "server/socket_game/EventRouter.h"
#include "server/socket_game/GameServer.h"
#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/StakeBook.h"
#include "server/socket_game/rooms/RoomService.h"
#include "server/transport/socketio/Server.h"
#include "server/store/Database.h"
#include "tests/server/socket_game/accounts/GameClient.h"

namespace rooms_test {

using game_test::GameClient;

inline constexpr std::int64_t kSignupPoints = 1000;

struct Player {
  std::unique_ptr<GameClient> client;
  std::string name;
  std::int64_t id = 0;
};

class RoomsFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server; `dice` (the case's, when null) draws every die.
  void start(socket_game::RoomConfig config = {}, std::shared_ptr<socket_game::DieSource> dice = {});

  // A new account with the sign-up points, connected.
  Player player(const std::string& name);
  // Connects again as `who` (its old connection, if any, stays as it is).
  std::unique_ptr<GameClient> connect_as(const Player& who);

  // `creator` opens a room with these terms and joins it; the room number.
  std::string open_room(Player& creator, const std::string& wifi, int seats, int stake,
                        const std::string& title = "");
  // `who` joins `room` and takes the member list it then gets.
  void join(Player& who, const std::string& room);
  // Fills a two-seat online room with `a` and `b` and starts its tables: both have had the
  // member list and the room-complete answer. The room number.
  std::string start_game(Player& a, Player& b, int stake);

  std::int64_t points_of(const Player& who);

  std::filesystem::path folder_;
  ScriptedDice dice_;
  std::unique_ptr<store::Database> db_;
  std::unique_ptr<socket_game::AccountStore> accounts_;
  std::unique_ptr<socket_game::StakeBook> stakes_;
  socket_game::Sessions sessions_;
  socket_game::EventRouter router_;
  std::unique_ptr<socket_game::RoomService> rooms_;
  std::unique_ptr<socket_game::GameServer> handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::uint16_t port_ = 0;
};

// The JSON object for a message whose values are all text.
boost::json::object message(std::initializer_list<std::pair<std::string_view, std::string>> keys);

}  // namespace rooms_test
