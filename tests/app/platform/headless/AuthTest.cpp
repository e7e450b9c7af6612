/*
 * Exercises headless sign-in by phone code and by Google or Facebook credential. The two helpers
 * turn callback answers into return values, so a phone test runs in order: send yields a
 * verification id, auth.last_code() supplies the code, and verify presents both. The HeadlessAuth
 * in the fixture holds the codes, the recorded requests, the forced failures and the signed-in
 * user. gtest builds a new fixture for each test, so settings made in one do not reach another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/platform/headless/HeadlessAuth.h"

namespace {

using headless::HeadlessAuth;
using services::AuthUser;
using services::PhoneVerification;

class AuthTest : public ::testing::Test {
 protected:
  // The callback fills a local vector, so this relies on send_phone_code giving its answers before
  // it returns.
  std::vector<PhoneVerification> send(const std::string& number, const std::string& resend_token = {}) {
    std::vector<PhoneVerification> steps;
    auth.send_phone_code(number, 1000, resend_token, [&](const PhoneVerification& s) { steps.push_back(s); });
    return steps;
  }
  // An empty result means the callback did not run, which is different from a refusal; tests check
  // has_value() before ok() to tell them apart.
  std::optional<ludo::Result<AuthUser>> verify(const std::string& id, const std::string& code) {
    std::optional<ludo::Result<AuthUser>> answer;
    auth.verify_phone_code(id, code, [&](const ludo::Result<AuthUser>& r) { answer = r; });
    return answer;
  }
  HeadlessAuth auth;
};

TEST_F(AuthTest, TheTextedCodeSignsTheNumberInAndAWrongOneDoesNot) {
  const auto steps = send("+919876543210");
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_EQ(steps[0].kind, PhoneVerification::Kind::code_sent);
  const std::string id = steps[0].verification_id;
  const std::string code = auth.last_code();
  ASSERT_EQ(code.size(), 6u);

  // If the real code happens to be 000000 the guess becomes 111111, so the guess is wrong whatever
  // code was drawn.
  const auto wrong = verify(id, code == "000000" ? "111111" : "000000");
  ASSERT_TRUE(wrong.has_value());
  EXPECT_FALSE(wrong->ok());
  EXPECT_EQ(auth.current_user_id(), "");

  // The same id is used again on purpose: a wrong guess must not use up the verification.
  const auto right = verify(id, code);
  ASSERT_TRUE(right.has_value());
  ASSERT_TRUE(right->ok()) << right->error();
  EXPECT_EQ(right->value().identity_token, "headless-token:+919876543210");
  EXPECT_EQ(right->value().phone_number, "+919876543210");
  EXPECT_EQ(auth.current_user_id(), right->value().user_id);

  const auto replay = verify(id, code);
  ASSERT_TRUE(replay.has_value());
  EXPECT_FALSE(replay->ok()) << "a code signs in once";
}

TEST_F(AuthTest, ACodeBelongsToItsOwnVerification) {
  const std::string first = send("+919876543210").at(0).verification_id;
  const std::string first_code = auth.last_code();
  const std::string second = send("+919876543211").at(0).verification_id;
  // With equal codes the crossed attempt below would be a correct one, so the test stops here if
  // they match.
  ASSERT_NE(auth.last_code(), first_code);
  const auto crossed = verify(second, first_code);
  ASSERT_TRUE(crossed.has_value());
  EXPECT_FALSE(crossed->ok());
  EXPECT_TRUE(verify(first, first_code)->ok());
}

TEST_F(AuthTest, NumbersNotInInternationalFormFailBeforeAnyCode) {
  // In order: too short, empty, no plus sign, a space, hyphens, and 16 digits where E.164 allows
  // at most 15.
  for (const char* number : {"+91", "", "9876543210", "+91 9876543210", "+91-98765-43210", "+9198765432101234"}) {
    SCOPED_TRACE(number);
    const auto steps = send(number);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, PhoneVerification::Kind::failed);
    EXPECT_FALSE(steps[0].error.empty());
  }
  EXPECT_TRUE(auth.codes.empty());
  EXPECT_EQ(auth.phone_requests.size(), 6u) << "every request is recorded";
}

TEST_F(AuthTest, SettingsShapeTheVerification) {
  auth.after_code_sent = HeadlessAuth::AfterCodeSent::auto_verified;
  const auto steps = send("+919876543210", "resend-7");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].kind, PhoneVerification::Kind::auto_verified);
  // The second step carries its own id and code, and they are accepted just like a typed code.
  EXPECT_TRUE(verify(steps[1].verification_id, steps[1].code)->ok());
  EXPECT_EQ(auth.phone_requests.back().resend_token, "resend-7");
  EXPECT_FALSE(steps[0].resend_token.empty());

  // The auto_verified setting is still on, yet a forced failure leaves a single step, the failed
  // one.
  auth.phone_failure = "quota exceeded";
  const auto failed = send("+919876543210");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].error, "quota exceeded");
}

TEST_F(AuthTest, CredentialsSignInUnlessRefused) {
  // Every sign-in below overwrites this one answer, so each check must follow its own call.
  std::optional<ludo::Result<AuthUser>> answer;
  const auto keep = [&](const ludo::Result<AuthUser>& r) { answer = r; };

  auth.sign_in_with_google("google-id-token", "", keep);
  ASSERT_TRUE(answer && answer->ok());
  // With no entry in credential_users the user id is built from the provider and the token.
  EXPECT_EQ(answer->value().user_id, "google:google-id-token");
  EXPECT_FALSE(answer->value().identity_token.empty());

  // An entry keyed by the token decides which user that token signs in.
  auth.credential_users["fb-token"] = AuthUser{"fb-1", "signed-fb-1", "Ann", "ann@example.com", ""};
  auth.sign_in_with_facebook("fb-token", keep);
  ASSERT_TRUE(answer && answer->ok());
  EXPECT_EQ(answer->value().display_name, "Ann");
  EXPECT_EQ(auth.current_user_id(), "fb-1");

  auth.sign_in_with_facebook("", keep);
  EXPECT_FALSE(answer->ok());
  auth.credential_failure = "credential revoked";
  auth.sign_in_with_google("google-id-token", "", keep);
  ASSERT_FALSE(answer->ok());
  // The previous answer was already a failure, so only the text proves that this call gave a new
  // one.
  EXPECT_EQ(answer->error(), "credential revoked");
  EXPECT_EQ(auth.current_user_id(), "fb-1") << "a failed sign-in keeps the signed-in user";
}

}  // namespace
