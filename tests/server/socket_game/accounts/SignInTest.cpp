// Sign-up, login with and without the account's secret, and the identity every request must carry,
// against the real server over loopback with the official Socket.IO client.
#include <boost/json.hpp>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace game_test {
namespace {

namespace json = boost::json;

// Each test gets its own started server; the tests drive it through clients and look into its
// database directly when an answer alone would not prove that nothing was written.
class SignIn : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal assertion inside start() returns from start() only; the macro passes the failure on
    // to SetUp, and gtest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(start());
  }
};

// The guest's generated name is tried again from a second connection, first through the name check
// and then through a sign-up.
TEST_F(SignIn, GuestSignsUpWithGeneratedNameAndSecretAndTheNameIsThenTaken) {
  auto player = guest();
  ASSERT_TRUE(player.client);
  EXPECT_NE(player.name.find("Guest"), std::string::npos) << player.name;
  EXPECT_EQ(player.secret.size(), 64U);
  EXPECT_EQ(points_of(player), 1000);

  auto other = connect();
  ASSERT_TRUE(other);
  const auto taken = other->ask("REQ_VALID_NAME", {{"name", player.name}}, "REQ_VALID_NAME_RESULT");
  ASSERT_TRUE(taken);
  EXPECT_NE(text(*taken, "result"), "success");
  // An unused name must pass, or a check that refused every name would satisfy the assertion
  // above.
  const auto free = other->ask("REQ_VALID_NAME", {{"name", "nobody yet"}}, "REQ_VALID_NAME_RESULT");
  ASSERT_TRUE(free);
  EXPECT_EQ(text(*free, "result"), "success");
  const auto twice =
      other->ask("REQ_REGISTER", {{"signtype", "facebook"}, {"username", player.name}}, "GET_REGISTER_RESULT");
  ASSERT_TRUE(twice);
  EXPECT_NE(text(*twice, "result"), "success");
  EXPECT_EQ(text(*twice, "secret"), "");
}

TEST_F(SignIn, RegistrationRefusesBadRoutesAndNames) {
  struct Case {
    const char* route;
    const char* name;
  };
  // The rows vary the route or the name: an unknown route, an empty social name, a phone number
  // without its plus sign, one with letters in it, a leading blank, a control character and a name
  // of 49 bytes.
  const Case cases[] = {{"twitter", "ana"}, {"google", ""}, {"phone", "12345678"}, {"phone", "+12ab5678"},
                        {"google", " padded"}, {"facebook", "tab\tname"},
                        {"google", "a name that is far too long to be shown on a card"}};
  // One connection carries all the cases, so a refusal must leave it able to send the next
  // request.
  auto client = connect();
  ASSERT_TRUE(client);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " / " + c.name);
    const auto answer = client->ask("REQ_REGISTER", {{"signtype", c.route}, {"username", c.name}}, "GET_REGISTER_RESULT");
    ASSERT_TRUE(answer);
    EXPECT_NE(text(*answer, "result"), "success");
    EXPECT_TRUE(integer(*answer, "points").has_value());  // the client reads these even on failure
  }
  // The table is read directly, because a refusal answered after a row was already written would
  // look right to the client.
  EXPECT_EQ(server_.service->database().query("SELECT id FROM accounts")->size(), 0U);
  // A well-formed number goes through, so the phone route itself is open, and the account is named
  // by the number as given.
  const auto phone = registered("+4915112345678", "phone");
  EXPECT_EQ(phone.name, "+4915112345678");
}

// The name check answers "success" exactly for the names a sign-up then takes: a guest's, since
// the check is told no route, and for a name, a social sign-up's too.
TEST_F(SignIn, TheNameCheckAppliesTheRuleOfRegistration) {
  struct Case {
    std::string name;
    bool acceptable;
  };
  // The length limit lies between 40 bytes, accepted, and 41, refused; the name of 200,000 bytes
  // must still get an ordinary answer. The literal before "evil" is split because a hex escape
  // takes in every hex digit that follows, and the "e" would become part of it.
  const Case cases[] = {
      {"", true},  // a first guest sign-up, which the server names
      {"a", true},
      {std::string(40, 'n'), true},
      {std::string(41, 'n'), false},
      {std::string(200'000, 'n'), false},
      {" padded", false},
      {"padded ", false},
      {"tab\tname", false},
      {"del\x7f", false},
      {"inner blanks are fine", true},
      {"\xc3\xa9l\xc3\xa8ve", true},  // UTF-8 counts its bytes
      {"\xe2\x80\xae" "evil", false},   // U+202E right-to-left override
      {"ana\xe2\x80\xaa", false},       // U+202A embedding
      {"\xe2\x81\xa6iso\xe2\x81\xa9", false},  // U+2066 .. U+2069 isolates
      {"a\xe2\x80\x8bna", false},       // U+200B zero width space
      {"c1\xc2\x85", false},             // U+0085 next line
      {"\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8", true},  // right-to-left script itself is fine
  };
  auto client = connect();
  ASSERT_TRUE(client);
  for (const auto& c : cases) {
    // The name is cut to 50 bytes to keep the trace readable for the longest one; the byte count
    // tells the rows of repeated letters apart.
    SCOPED_TRACE("\"" + c.name.substr(0, 50) + "\" of " + std::to_string(c.name.size()) + " bytes");
    const auto check = client->ask("REQ_VALID_NAME", {{"name", c.name}}, "REQ_VALID_NAME_RESULT");
    ASSERT_TRUE(check);
    // The comparison works in both directions: a wrongly refused name fails the test just as a
    // wrongly accepted one does.
    EXPECT_EQ(text(*check, "result") == "success", c.acceptable) << text(*check, "result");
    // An empty signtype is the guest sign-up. When a name is acceptable, the guest's and the
    // social sign-up must both succeed with it, one after the other, so the guest's account must
    // not use the name up.
    std::vector<json::object> signups = {{{"signtype", ""}, {"username", c.name}}};
    if (!c.name.empty()) {
      // The identity is built from the name, so each row signs up a new person; one identity
      // shared by the rows would be refused on its second account.
      signups.push_back({{"signtype", "google"}, {"username", c.name}, {"token", token_for("google", c.name, "google:" + c.name)}});
    }
    for (const auto& signup : signups) {
      SCOPED_TRACE(json::value_to<std::string>(signup.at("signtype")));
      // Each sign-up gets a new connection, so none is sent over one that has already registered
      // an account.
      const auto device = connect();
      ASSERT_TRUE(device);
      const auto answer = device->ask("REQ_REGISTER", signup, "GET_REGISTER_RESULT");
      ASSERT_TRUE(answer);
      EXPECT_EQ(text(*answer, "result") == "success", c.acceptable) << text(*answer, "result");
    }
  }
}

TEST_F(SignIn, LoginNeedsTheSecretAndAnswersTheFullProfile) {
  const auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  auto device = connect();
  ASSERT_TRUE(device);
  struct Attempt {
    json::object payload;
    bool ok;
  };
  // The refused attempts come first on the same connection, so they must not spoil the valid one
  // at the end. The secret with a "0" added catches a comparison that stops at the end of the
  // stored secret, and the "bob" row pairs a right secret with a name nobody registered.
  const Attempt attempts[] = {
      {{{"username", "ana"}}, false},
      {{{"username", "ana"}, {"secret", "0000"}}, false},
      {{{"username", "ana"}, {"secret", ana.secret + "0"}}, false},
      {{{"username", "bob"}, {"secret", ana.secret}}, false},
      {{{"username", "ana"}, {"secret", ana.secret}}, true},
  };
  json::object profile;
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(json::serialize(attempt.payload));
    const auto answer = device->ask("REQ_LOGIN", attempt.payload, "GET_LOGIN_RESULT");
    ASSERT_TRUE(answer);
    EXPECT_EQ(text(*answer, "result") == "success", attempt.ok) << text(*answer, "message");
    // Only the accepted answer is kept, for the field checks after the loop.
    if (attempt.ok) profile = *answer;
  }
  // Keys and JSON types exactly as the client reads them.
  for (const char* key : {"result", "username", "userid", "photo", "referral_code"}) {
    // contains() is asked first because at() throws on a missing key.
    EXPECT_TRUE(profile.contains(key) && profile.at(key).is_string()) << key;
  }
  // The presence of an integer is tested and not its value, so a count of 0 passes.
  for (const char* key : {"points", "level", "referral_count"}) EXPECT_TRUE(integer(profile, key)) << key;
  // Each group is a nested object holding two integer counters.
  const std::pair<const char*, std::pair<const char*, const char*>> groups[] = {
      {"online_multiplayer", {"played", "won"}}, {"friend_multiplayer", {"played", "won"}},
      {"tokens_captured", {"mine", "opponents"}}, {"won_streaks", {"current", "best"}}};
  for (const auto& [group, keys] : groups) {
    ASSERT_TRUE(profile.contains(group) && profile.at(group).is_object()) << group;
    EXPECT_TRUE(integer(profile.at(group).get_object(), keys.first)) << group;
    EXPECT_TRUE(integer(profile.at(group).get_object(), keys.second)) << group;
  }
  EXPECT_EQ(text(profile, "userid"), ana.id);
  EXPECT_EQ(integer(profile, "points"), 1000);
  // The login answer does not send the secret back.
  EXPECT_FALSE(profile.contains("secret"));
  // The account holds one connection: the login elsewhere lets the first one go.
  EXPECT_TRUE(ana.client->disconnected());
}

// Name and secret given while connecting stand in for the secret in the later login, which carries
// the name alone.
TEST_F(SignIn, TheAuthPayloadAtConnectProvesTheAccount) {
  const auto ana = registered("ana");
  auto proven = connect({{"username", "ana"}, {"secret", ana.secret}});
  ASSERT_TRUE(proven);
  const auto login = proven->ask("REQ_LOGIN", {{"username", "ana"}}, "GET_LOGIN_RESULT");
  ASSERT_TRUE(login);
  EXPECT_EQ(text(*login, "result"), "success");

  // A wrong secret does not stop the connection from opening; the refusal comes with the login.
  auto wrong = connect({{"username", "ana"}, {"secret", "guess"}});
  ASSERT_TRUE(wrong);
  const auto refused = wrong->ask("REQ_LOGIN", {{"username", "ana"}}, "GET_LOGIN_RESULT");
  ASSERT_TRUE(refused);
  EXPECT_NE(text(*refused, "result"), "success");
}

TEST_F(SignIn, RequestsNamingAnotherAccountOrNoneAreRefusedAndChangeNothing) {
  auto ana = registered("ana");
  auto bob = registered("bob");
  ASSERT_TRUE(ana.client && bob.client);
  auto stranger = connect();
  ASSERT_TRUE(stranger);
  struct Case {
    const char* event;
    json::object data;
    const char* answer;
  };
  // Ana is signed in and sends all of these. All but the last name bob, by username or, for the
  // photo, by userid. The last has "name" where the others have "username", so it names no account
  // and is refused although the value is her own.
  const Case cases[] = {
      {"REQ_UPDATE_USERINFO", {{"username", "bob"}, {"points", "0"}, {"level", "0"}}, "REQ_UPDATE_USERINFO_RESULT"},
      {"REQ_SPIN", {{"username", "bob"}}, "REQ_SPIN_RESULT"},
      {"REQ_CHECK_REFFERAL", {{"username", "bob"}, {"referral", "ABCDEFGH"}}, "REQ_CHECK_REFFERAL_RESULT"},
      {"REQ_CHECK_REFFERAL_BOUNCE", {{"username", "bob"}}, "REQ_CHECK_REFFERAL_BOUNCE_RESULT"},
      {"REQ_GAME_HIST", {{"username", "bob"}, {"points", "10"}}, "REQ_GAME_HIST_RESULT"},
      {"UPLOAD_USER_PHOTO", {{"userid", bob.id}, {"photo_data", "iVBORw0KGgo="}}, "UPLOAD_USER_PHOTO_RESULT"},
      {"REQ_SPIN", {{"name", "ana"}}, "REQ_SPIN_RESULT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    const auto answer = ana.client->ask(c.event, c.data, c.answer);
    ASSERT_TRUE(answer);
    EXPECT_NE(text(*answer, "result"), "success");
    EXPECT_FALSE(text(*answer, "message").empty());
  }
  for (const char* event : {"REQ_RANK_LIST", "REQ_USER_INFO"}) {
    // The stranger never signed in, so putting ana's name in the payload must not help. The event
    // is compared through std::string because comparing two char pointers would compare addresses.
    const auto answer = stranger->ask(event, {{"rank_type", "daily"}, {"username", "ana"}},
                                      event == std::string("REQ_RANK_LIST") ? "REQ_RANK_LIST_RESULT" : "GET_USERINFO_RESULT");
    ASSERT_TRUE(answer);
    EXPECT_NE(text(*answer, "result"), "success") << event;
  }
  // No account may have a spin recorded after the refused spins, and bob keeps his 1000 points
  // although the first case asked for 0.
  EXPECT_EQ(server_.service->database().query("SELECT id FROM accounts WHERE spin_granted_at IS NOT NULL")->size(), 0U);
  EXPECT_EQ(points_of(bob), 1000);
  // Another player's card stays readable to a signed-in player.
  const auto card = ana.client->ask("REQ_USER_INFO", {{"username", "bob"}}, "GET_USERINFO_RESULT");
  ASSERT_TRUE(card);
  EXPECT_EQ(text(*card, "result"), "success");
  EXPECT_EQ(text(*card, "userid"), bob.id);
}

TEST_F(SignIn, ANonObjectArgumentIsRefusedAndTheConnectionGoesOn) {
  auto client = connect();
  ASSERT_TRUE(client);
  // Neither message carries a JSON object, and the server drops both without an answer.
  client->emit_raw("REQ_VALID_NAME", json::array{"ana"});
  client->emit_raw("REQ_VALID_NAME", json::array{});
  // Silence can only be shown by waiting, so this costs the test the full 300 ms when it passes.
  EXPECT_FALSE(client->answer("REQ_VALID_NAME_RESULT", std::chrono::milliseconds(300)));
  // A number where the client sends text is refused by the reading rule.
  const auto typed = client->ask("REQ_VALID_NAME", {{"name", 5}}, "REQ_VALID_NAME_RESULT");
  ASSERT_TRUE(typed);
  EXPECT_NE(text(*typed, "result"), "success");
  const auto answer = client->ask("REQ_VALID_NAME", {{"name", "ana"}}, "REQ_VALID_NAME_RESULT");
  ASSERT_TRUE(answer);
  EXPECT_EQ(text(*answer, "result"), "success");
}

}  // namespace
}  // namespace game_test
