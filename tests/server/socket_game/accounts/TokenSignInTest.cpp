// Google, Facebook and phone sign-ins against the real server: a sign-up needs the sign-in
// service's token for exactly that route and name, and a login by token opens only the account
// made with that identity.
#include <boost/json.hpp>

#include "GameFixture.h"

namespace game_test {
namespace {

namespace json = boost::json;

class TokenSignIn : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(start());
  }

  // Each sign-up uses a new connection, which closes when the function returns unless something
  // else holds it; nothing comes back when the connection fails.
  std::optional<json::object> sign_up(const std::string& route, const std::string& name, const std::string& token) {
    auto client = connect();
    if (!client) return std::nullopt;
    return client->ask("REQ_REGISTER", {{"signtype", route}, {"username", name}, {"token", token}},
                       "GET_REGISTER_RESULT");
  }
};

TEST_F(TokenSignIn, ASignUpWithoutAValidTokenForThatRouteAndNameIsRefused) {
  // A second key pair, made in another folder, signs tokens that are well formed but do not match
  // the server's key.
  const auto other_keys = auth::SigningKeys::load_or_create(folder_ / "elsewhere");
  ASSERT_TRUE(other_keys);
  // The time is read once from the fixture's clock, so every issue and expiry time below is
  // relative to the same moment.
  const auto now = now_.load();
  // Every token made here carries the identity "google:1" and was issued ten seconds ago; only
  // key, route, name and expiry vary.
  const auto signed_by = [&](const auth::SecretKey& key, const char* route, const char* name, std::int64_t exp) {
    return auth::IdentityToken::sign({"google:1", route, name, "", "", now - 10, exp}, key);
  };
  // This token is refused below for another name and another route, then accepted for its own, so
  // those refusals cannot come from the token being bad in itself.
  const std::string good = signed_by(keys_.secret, "google", "ana", now + 60);
  struct Case {
    const char* what;
    const char* route;
    const char* name;
    std::string token;
  };
  // The expired token ends exactly at the current second, which fixes the limit: a token is no
  // longer valid at its expiry time. The tampered one has its sixth character changed to "A", or
  // to "B" if it was "A", so it differs whatever the signature run produced. The last one expires
  // late enough but was issued 600 seconds ahead.
  const Case cases[] = {
      {"no token", "google", "ana", ""},
      {"garbage", "google", "ana", "v1.not.a-token"},
      {"signed by another key", "google", "ana", signed_by(other_keys->secret, "google", "ana", now + 60)},
      {"expired", "google", "ana", signed_by(keys_.secret, "google", "ana", now)},
      {"for another name", "google", "bob", good},
      {"for another route", "facebook", "ana", good},
      {"tampered claims", "google", "ana", good.substr(0, 5) + (good[5] == 'A' ? "B" : "A") + good.substr(6)},
      {"phone token for another number", "phone", "+4915112345678",
       token_for("phone", "+4915100000000", "phone:+4915100000000")},
      {"issued in the future", "google", "ana",
       auth::IdentityToken::sign({"google:1", "google", "ana", "", "", now + 600, now + 3600}, keys_.secret)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = sign_up(c.route, c.name, c.token);
    ASSERT_TRUE(answer);
    EXPECT_NE(text(*answer, "result"), "success");
    EXPECT_EQ(text(*answer, "secret"), "");
  }
  // No refused attempt may leave an account behind, which also keeps "ana" and the identity free
  // for the sign-up that follows.
  EXPECT_EQ(accounts(), 0);

  const auto made = sign_up("google", "ana", good);
  ASSERT_TRUE(made);
  EXPECT_EQ(text(*made, "result"), "success") << text(*made, "message");
  // The same identity cannot make a second account under another name.
  const auto again = sign_up("google", "ana2", signed_by(keys_.secret, "google", "ana2", now + 60));
  ASSERT_TRUE(again);
  EXPECT_NE(text(*again, "result"), "success");
  EXPECT_EQ(accounts(), 1);
}

TEST_F(TokenSignIn, ALoginByTokenOpensOnlyTheAccountOfThatIdentity) {
  const auto ana = registered("ana", "facebook");
  ASSERT_TRUE(ana.client);
  ASSERT_TRUE(registered("bo", "facebook").client);
  struct Attempt {
    const char* what;
    json::object payload;
    bool ok;
  };
  // Except in the first and third rows the token is properly signed, so what decides is whether
  // its identity is the one the named account was made with. A matching display name is not
  // enough, nor is a valid token for some other account. The accepted row comes last, on a
  // connection that has seen all the refusals.
  const Attempt attempts[] = {
      {"no proof", {{"username", "ana"}}, false},
      // Another person whose display name is also "ana" has another identity.
      {"same name, other identity", {{"username", "ana"}, {"token", token_for("facebook", "ana", "facebook:other")}}, false},
      {"bad token", {{"username", "ana"}, {"token", "v1.x.y"}}, false},
      {"another account's valid token", {{"username", "ana"}, {"token", token_for("facebook", "bo", "facebook:bo")}}, false},
      {"another account's token and name", {{"username", "bo"}, {"token", token_for("facebook", "ana", "facebook:ana")}}, false},
      {"own identity", {{"username", "ana"}, {"token", token_for("facebook", "ana", "facebook:ana")}}, true},
  };
  auto device = connect();
  ASSERT_TRUE(device);
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(attempt.what);
    const auto answer = device->ask("REQ_LOGIN", attempt.payload, "GET_LOGIN_RESULT");
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(*answer, "result") == "success", attempt.ok) << text(*answer, "message");
    if (attempt.ok) {
      // Success alone would not show which account was opened; the id does.
      EXPECT_EQ(text(*answer, "userid"), ana.id);
    }
  }
}

TEST_F(TokenSignIn, WithoutAPublicKeyEverySocialSignUpIsRefusedAndGuestsStillSignUp) {
  // A data folder the sign-in service never published a key in.
  server_.stop();
  // The server starts again over a different data folder but with the same test clock, so the
  // missing key is what changes the outcome and not the token's age.
  socket_game::GameSettings keyless;
  keyless.data_dir = folder_ / "keyless";
  const auto started = server_.start(keyless, [this] { return now_.load(); });
  ASSERT_TRUE(started) << started.error();
  // The fixture still signs this with its own key; the server has no public key to check it
  // against and must refuse it, not let it through.
  const auto answer = sign_up("google", "ana", token_for("google", "ana", "google:ana"));
  ASSERT_TRUE(answer);
  EXPECT_NE(text(*answer, "result"), "success");
  // A guest brings no token, so this route does not depend on the key.
  const auto player = guest();
  EXPECT_NE(player.name.find("Guest"), std::string::npos);
}

}  // namespace
}  // namespace game_test
