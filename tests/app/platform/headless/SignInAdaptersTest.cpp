/*
 * Drives the headless Facebook and Google sign-in adapters through their public fields: a test
 * sets an identity, an account or a failure, makes a call, then reads the answer its callback
 * stored. Nothing waits between a call and its checks, so the callbacks have to run before the
 * call returns. What is set on an adapter carries over to later calls in the same test, so the
 * order of the steps matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/headless/HeadlessFacebook.h"
#include "app/platform/headless/HeadlessGoogle.h"

namespace {

using services::FacebookLogin;
using services::GoogleSignIn;
using testing::ElementsAre;

TEST(HeadlessFacebookTest, LogsInTheTestIdentityOrIsCancelled) {
  headless::HeadlessFacebook facebook;
  FacebookLogin answer;
  const auto keep = [&](const FacebookLogin& a) { answer = a; };

  facebook.log_in({"public_profile"}, keep);
  EXPECT_EQ(answer.outcome, FacebookLogin::Outcome::cancelled) << "no identity set";
  EXPECT_FALSE(facebook.current_user());

  // The trailing empty braces leave the permissions blank; the check below shows that log_in fills
  // them from the list it is given.
  facebook.identity = services::FacebookUser{"token-1", "fb-1", "Ann", "https://pictures/ann.png", {}};
  facebook.friends = {{"fb-2", "Bob", "https://pictures/bob.png"}};
  facebook.log_in({"public_profile", "email"}, keep);
  ASSERT_EQ(answer.outcome, FacebookLogin::Outcome::logged_in);
  EXPECT_EQ(answer.user.user_id, "fb-1");
  EXPECT_THAT(facebook.current_user()->permissions, ElementsAre("public_profile", "email"));

  std::string name;
  facebook.fetch_profile([&](const ludo::Result<services::FacebookPerson>& p) { name = p.ok() ? p->name : p.error(); });
  EXPECT_EQ(name, "Ann");
  std::size_t friends = 0;
  facebook.fetch_friends([&](const auto& f) { friends = f.ok() ? f->size() : 0; });
  EXPECT_EQ(friends, 1u);

  facebook.log_out();
  bool failed = false;
  // failed starts as false, so the check also catches a callback that is not run.
  facebook.fetch_friends([&](const auto& f) { failed = !f.ok(); });
  EXPECT_TRUE(failed) << "the graph needs a login";
}

TEST(HeadlessGoogleTest, GivesTheIdTokenOnlyWhenAskedFor) {
  headless::HeadlessGoogle google;
  GoogleSignIn answer;
  const auto keep = [&](const GoogleSignIn& a) { answer = a; };

  google.sign_in({}, keep);
  EXPECT_EQ(answer.outcome, GoogleSignIn::Outcome::cancelled);

  google.account = services::GoogleAccount{"g-1", "Ann", "ann@example.com", "", "id-token", "access"};
  google.sign_in(
      {.web_client_id = "client", .request_email = true, .request_id_token = true, .silent = false, .games = false},
      keep);
  ASSERT_EQ(answer.outcome, GoogleSignIn::Outcome::signed_in);
  EXPECT_EQ(answer.account.id_token, "id-token");
  // Only games differs from the request before. The account still holds an ID token, yet the
  // answer must not.
  google.sign_in(
      {.web_client_id = "client", .request_email = true, .request_id_token = true, .silent = false, .games = true},
      keep);
  EXPECT_EQ(answer.account.id_token, "") << "the games sign-in brings none";

  google.failure = "network error";
  google.sign_in({}, keep);
  EXPECT_EQ(answer.outcome, GoogleSignIn::Outcome::failed);
  EXPECT_EQ(answer.status_code, google.failure_status);
  // Cancelled and failed sign-ins are recorded as well as the two that succeeded.
  EXPECT_EQ(google.requests.size(), 4u);
}

}  // namespace
