/*
 * Runs one game service per case inside the test process and signs players up on it over real
 * client connections. SetUp makes the folder, then the case calls start(), which makes and
 * publishes the signing keys and launches the server; connecting and signing up need its port and
 * keys. Balances and account counts are read straight from the service's store, not through a
 * client.
 */
#include "GameFixture.h"
#include "tests/support/TestApp.h"


namespace game_test {

namespace json = boost::json;

void GameFixture::SetUp() {
  folder_ = testing_support::fresh_folder_for_this_test();
}

void GameFixture::TearDown() { server_.stop(); }

void GameFixture::start(socket_game::GameSettings settings) {
  settings.data_dir = folder_;
  auto keys = auth::SigningKeys::load_or_create(folder_ / "auth");
  ASSERT_TRUE(keys) << keys.error();
  keys_ = *keys;
  ASSERT_TRUE(keys_.publish(folder_ / "auth"));
  // The service asks this lambda for the time, so a case that adds to now_ moves the service's
  // clock too.
  const auto started = server_.start(std::move(settings), [this] { return now_.load(); });
  ASSERT_TRUE(started) << started.error();
}

std::unique_ptr<GameClient> GameFixture::connect(const json::object& auth) { return GameClient::connect(server_.port, auth); }

Player GameFixture::registered(const std::string& name, const std::string& route) {
  Player player{connect(), "", "", ""};
  // A failed sign-up returns a player with an empty id, on which id_of() would throw, so cases
  // check the client first.
  if (!player.client) return player;
  json::object request{{"signtype", route}, {"username", name}};
  // An empty route means a guest and sends no token; "google" with "ana" signs the subject
  // "google:ana".
  if (!route.empty()) request["token"] = token_for(route, name, route + ":" + name);
  const auto answer = player.client->ask("REQ_REGISTER", request, "GET_REGISTER_RESULT");
  if (!answer) return player;
  EXPECT_EQ(text(*answer, "result"), "success") << text(*answer, "message");
  player.name = text(*answer, "username");
  player.id = text(*answer, "userid");
  player.secret = text(*answer, "secret");
  return player;
}

std::string GameFixture::token_for(const std::string& route, const std::string& name, const std::string& subject) const {
  return auth::IdentityToken::sign({.subject = subject, .route = route, .name = name, .email = "", .phone = "",
                                           .issued_at = now_.load(), .expires_at = now_.load() + 3600},
                                          keys_.secret);
}

Player GameFixture::guest() { return registered("", ""); }

std::int64_t GameFixture::accounts() {
  return static_cast<std::int64_t>(server_.service->database().query("SELECT id FROM accounts")->size());
}

std::int64_t GameFixture::points_of(const Player& player) {
  // -1 marks a failed read and matches no balance a case expects.
  return server_.service->accounts().points_of(id_of(player)).value_or(-1);
}

}  // namespace game_test
