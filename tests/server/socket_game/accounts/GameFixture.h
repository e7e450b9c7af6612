#pragma once
// A game service of its own for each case: in this process, on a free loopback port, over a fresh
// SQLite file, with a clock the case moves. The case's sign-in key pair is published in the data
// folder, where the service finds it, so the case can sign the tokens social sign-ups carry.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "GameClient.h"
#include "server/auth/SigningKeys.h"
#include "server/socket_game/GameService.h"
#include "tests/online/LocalGameService.h"

namespace game_test {

struct Player {
  std::unique_ptr<GameClient> client;
  std::string name;
  std::string id;
  std::string secret;
};

class GameFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the service with `settings` (port, storage, data folder and clock are the fixture's).
  void start(socket_game::GameSettings settings = {});

  std::unique_ptr<GameClient> connect(const boost::json::object& auth = {});
  // A new guest, signed up on its own connection.
  Player guest();
  // A new account named `name` through `route`, signed up on its own connection with a token for
  // the identity "<route>:<name>".
  Player registered(const std::string& name, const std::string& route = "google");
  // A sign-in token for `name` through `route`, valid for an hour from now_.
  std::string token_for(const std::string& route, const std::string& name, const std::string& subject) const;

  std::int64_t points_of(const Player& player);
  // How many accounts the service has stored.
  std::int64_t accounts();
  std::int64_t id_of(const Player& player) const { return std::stoll(player.id); }

  std::atomic<std::int64_t> now_{1'750'000'000};  // a Sunday, 15:06:40 UTC
  std::filesystem::path folder_;
  auth::SigningKeys keys_;
  online_test::LocalGameService server_;
};

}  // namespace game_test
