// The session a login hands out is what ties a call to an account: a missing, forged or foreign
// token, or another account's id, is refused and changes nothing; a token signed with the key the
// backend publishes is what the room service checks.
#include <gtest/gtest.h>

#include "server/auth/IdentityToken.h"
#include "tests/server/backend/BackendProgram.h"

namespace backend_test {
namespace {

class Session : public BackendProgram {
 protected:
  // Every stored column of the account, to see that a refused call left it as it was.
  std::string stored(const std::string& user_id) const {
    const auto rows = storage()->query("SELECT * FROM backend_users WHERE user_id = ?1", {user_id});
    // A failed query and an absent account give the same marker.
    if (!rows || rows->empty()) return "<none>";
    std::string all;
    // The bar keeps neighbouring columns apart: 1 and 23 give 1|23|, while 12 and 3 give 12|3|, so
    // a change that moves a character across columns still shows.
    for (std::size_t i = 0; i < rows->front().size(); ++i) all += rows->front().value(i).value().describe() + "|";
    return all;
  }
};

TEST_P(Session, CallsWithoutTheAccountsOwnSessionAreRefusedAndChangeNothing) {
  const Account ana = registered("ana@example.com", "secret-pass", "9876543210");
  const Account bo = registered("bo@example.com", "bo-password", "9876543211");
  ASSERT_FALSE(ana.session.empty());
  // Taken after both logins, so that whatever a login writes to the account is already part of the
  // comparison.
  const std::string before = stored(ana.user_id);

  std::string tampered = ana.session;
  // Swaps one character for a different one whatever stood there: an A becomes B, and anything
  // else becomes A. The length stays the same, so the token is not refused for being cut.
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    Fields fields;
    int status;
  };
  // A token that proves no session gives 401; a genuine session of somebody else gives 403. The
  // sign-in service's token names the right subject, user: and Ana's id, so the key that signed it
  // is what rules it out.
  for (const Case& bad : {
           Case{"no token", {{"user_id", ana.user_id}}, 401},
           Case{"an empty token", {{"user_id", ana.user_id}, {"session_token", ""}}, 401},
           Case{"a tampered token", {{"user_id", ana.user_id}, {"session_token", tampered}}, 401},
           Case{"the sign-in service's token", {{"user_id", ana.user_id},
                                                {"session_token", identity_token("phone", "user:" + ana.user_id, ana.user_id, "", "")}}, 401},
           Case{"another account's token", {{"user_id", ana.user_id}, {"session_token", bo.session}}, 403},
       }) {
    const auto refused = post("api/user_data", bad.fields);
    EXPECT_EQ(refused.status, bad.status) << bad.what << ": " << refused.body;
    EXPECT_EQ(refused.text("status"), "0") << bad.what;
    EXPECT_FALSE(refused.json.contains("data")) << bad.what;
  }
  // The profile route has to refuse a missing or altered token as well, although it lets one
  // account look at another.
  for (const auto& fields : {Fields{{"user_id", ana.user_id}}, Fields{{"user_id", ana.user_id}, {"session_token", tampered}}}) {
    EXPECT_EQ(post("user/user_byid", fields).status, 401);
  }
  EXPECT_EQ(stored(ana.user_id), before);

  // The same call with Ana's own session goes through, so the refusals above came from the tokens
  // and not from the route or the id.
  const auto own = post("api/user_data", {{"user_id", ana.user_id}, {"session_token", ana.session}});
  EXPECT_EQ(own.text("status"), "1") << own.body;
}

TEST_P(Session, AProfileShowsContactsToItsOwnerOnly) {
  const Account ana = registered("ana@example.com", "secret-pass", "9876543210");
  const Account bo = registered("bo@example.com", "bo-password", "9876543211");
  const auto mine = post("user/user_byid", {{"user_id", ana.user_id}, {"session_token", ana.session}});
  ASSERT_EQ(mine.text("status"), "1") << mine.body;
  const auto& me = mine.json.at("response").as_array().at(0).as_object();
  EXPECT_EQ(me.at("name"), "Player");
  EXPECT_EQ(me.at("email"), "ana@example.com");
  EXPECT_EQ(me.at("mobile_no"), "9876543210");
  // Bo's session is accepted here, unlike for api/user_data; it is the contact fields that are
  // left out of the answer.
  const auto theirs = post("user/user_byid", {{"user_id", ana.user_id}, {"session_token", bo.session}});
  ASSERT_EQ(theirs.text("status"), "1") << theirs.body;
  const auto& seen = theirs.json.at("response").as_array().at(0).as_object();
  EXPECT_EQ(seen.at("name"), "Player");
  EXPECT_TRUE(seen.contains("avatar"));
  EXPECT_FALSE(seen.contains("email"));
  EXPECT_FALSE(seen.contains("mobile_no"));
  // A good session does not help with an id that no account has: the answer is a refusal, not an
  // empty profile.
  EXPECT_EQ(post("user/user_byid", {{"user_id", "123456789"}, {"session_token", bo.session}}).text("status"), "0");
}

TEST_P(Session, TheSessionTokenIsSignedByThePublishedBackendKey) {
  const Account ana = registered("ana@example.com", "secret-pass", "9876543210");
  const auto key = auth::read_public_key_file(folder_ / "backend.pub");
  ASSERT_TRUE(key) << key.error();
  const auto claims = auth::IdentityToken::verify(ana.session, *key, std::time(nullptr));
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->subject, "user:" + ana.user_id);
  EXPECT_EQ(claims->route, "backend");
  // The two key pairs must stay separate, or a sign-in token could pass as a session.
  EXPECT_FALSE(auth::IdentityToken::verify(ana.session, identity_keys_.public_key, std::time(nullptr)))
      << "not the sign-in service's key";
  // verify takes the time as an argument, so expiry is tested without waiting. A year is
  // 31,536,000 seconds; the check asks only that a session lasts no longer than that.
  const auto a_year_on = std::time(nullptr) + 365 * 86'400;
  EXPECT_FALSE(auth::IdentityToken::verify(ana.session, *key, a_year_on)) << "sessions expire";
}

BACKEND_INSTANTIATE(Session);

}  // namespace
}  // namespace backend_test
