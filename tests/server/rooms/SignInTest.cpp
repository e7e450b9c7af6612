// Sign-in with custom authentication: only a valid, unexpired token of a trusted key whose
// subject names the user id signs in, and a second sign-in of a user replaces the first.
#include <gtest/gtest.h>

#include "protocol/rooms/Messages.h"
#include "tests/server/rooms/RoomsFixture.h"

namespace rooms_test {
namespace {

namespace wire = protocol::rooms;
using services::DisconnectCause;

class SignInTest : public RoomsFixture {
 protected:
  void SetUp() override {
    // Far below kWait, so the test of a silent connection sees it closed before its own waiting
    // ends.
    start([](rooms_server::RoomsSettings& settings) { settings.sign_in_timeout = std::chrono::milliseconds(300); });
  }
};

TEST_F(SignInTest, OnlyATokenOfTheUserFromATrustedKeySignsIn) {
  // A pair that is never published to the service's folder, unlike the one token_for() signs with.
  const auto stranger_keys = auth::SigningKeys::from_seed_text("HwAeAR0CHAMbBBoFGQYYBxcIFgkVChQLEwwSDREOEA8=").value();
  const std::int64_t now = std::time(nullptr);
  struct Case {
    const char* what;
    std::string token;
    bool signs_in;
  };
  // Every case connects as "ana", so what differs is the token alone.
  const Case cases[] = {
      {"its own token", token_for("user:ana"), true},
      {"a token naming another user id", token_for("user:bo"), false},
      {"a token of another kind of subject", token_for("google:ana"), false},
      {"an expired token", token_for("user:ana", -2 * auth::IdentityToken::kClockSkewSeconds), false},
      {"a token of a key the service does not trust",
       auth::IdentityToken::sign({"user:ana", "backend", "ana", "", "", now, now + 3600}, stranger_keys.secret), false},
      {"no token at all", "", false},
      {"a broken token", token_for("user:ana").substr(0, 40), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomDevice& device = new_device();
    ASSERT_TRUE(device.rooms->connect("ana", c.token));
    ASSERT_TRUE(pump_until([&] { return device.heard.connected + device.heard.disconnects.size() == 1; }));
    EXPECT_EQ(device.rooms->is_connected(), c.signs_in);
    if (!c.signs_in) {
      EXPECT_EQ(device.heard.disconnects[0], DisconnectCause::authentication_refused);
    }
    device.rooms->disconnect();
  }
  // The six refusals split by cause: the two sound tokens with another subject count as
  // wrong_user, while the expired, untrusted, missing and broken ones count as
  // authentication_refused. The device hears the same cause for both groups.
  EXPECT_EQ(live_.service().metrics().refusals("wrong_user"), 2u);
  EXPECT_EQ(live_.service().metrics().refusals("authentication_refused"), 4u);
}

TEST_F(SignInTest, TheBackendsKeyIsTrustedToOnceItsFileIsInTheDataFolder) {
  const auto backend = auth::SigningKeys::from_seed_text("HwAeAR0CHAMbBBoFGQYYBxcIFgkVChQLEwwSDREOEA8=").value();
  const std::int64_t now = std::time(nullptr);
  const std::string token =
      auth::IdentityToken::sign({"user:ana", "backend", "ana", "", "", now, now + 3600}, backend.secret);
  // Tries the same token on a new device each time, which also picks up the port of the service
  // running at that moment.
  const auto signs_in = [&] {
    RoomDevice& device = new_device();
    EXPECT_TRUE(device.rooms->connect("ana", token));
    EXPECT_TRUE(pump_until([&] { return device.heard.connected + device.heard.disconnects.size() == 1; }));
    // Read before disconnect(), which would make it false in either case.
    const bool in = device.rooms->is_connected();
    device.rooms->disconnect();
    return in;
  };
  EXPECT_FALSE(signs_in());
  // The running service is stopped and a new one opened, so that it reads the folder with the
  // added key. Only the constructor of LiveRooms empties the folder, so the file and the first key
  // survive the restart.
  live_.stop();
  ASSERT_TRUE(backend.publish(live_.folder()).ok());
  // publish() writes under a fixed file name; the new name shows that the service does not depend
  // on it.
  std::filesystem::rename(live_.folder() / auth::SigningKeys::kPublicFile, live_.folder() / "backend.pub");
  start();
  EXPECT_TRUE(signs_in());
  // The sign-in service's key is still trusted beside it.
  EXPECT_TRUE(signed_in_device("bo").rooms->is_connected());
}

TEST_F(SignInTest, ASecondSignInReplacesTheFirstWhichKeepsItsPlace) {
  // A raw connection, so that the test can read the reason in the message itself.
  auto first = raw_client(wire::kRoomsPath, "ana");
  auto& other = signed_in_device("bo");
  // The place is kept for 60 seconds after a loss, much longer than the test waits, so it cannot
  // run out meanwhile.
  first->send(wire::request::create_room, {{"name", "r"}, {"max_players", 2}, {"player_ttl_ms", 60'000}});
  ASSERT_TRUE(next_of(*first, wire::event::joined));
  ASSERT_TRUE(other.rooms->join_room("r"));
  ASSERT_TRUE(pump_until([&] { return other.heard.joined == 1; }));

  auto& second = new_device();
  ASSERT_TRUE(second.rooms->connect("ana", token_for("user:ana")));
  auto told = next_of(*first, wire::event::disconnected);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->body.at("reason").as_string(), "replaced");
  // These arrive on three separate connections in no fixed order, so they are awaited together.
  ASSERT_TRUE(pump_until([&] { return first->closed && second.heard.connected == 1 && other.heard.left.size() == 1; }));
  // The replaced connection went as a lost one does: ana's place waits for it.
  EXPECT_EQ(other.heard.left[0].actor, 1);
  // A member whose place is only kept is not counted among the players, and the role of master
  // passes on at once to bo.
  EXPECT_EQ(other.rooms->players().size(), 1u);
  EXPECT_TRUE(other.rooms->is_master());
}

TEST_F(SignInTest, AConnectionThatDoesNotSignInInTimeIsClosed) {
  // An empty user leaves the connection open without sending an authenticate request.
  auto silent = raw_client(wire::kRoomsPath, "");
  auto told = next_of(*silent, wire::event::disconnected);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->body.at("reason").as_string(), "not_authenticated");
  // The reason is sent first and the connection closed after it, so the client can learn why.
  EXPECT_TRUE(pump_until([&] { return silent->closed; }));
}

}  // namespace
}  // namespace rooms_test
