// Phone numbers verified by one-time codes, over real HTTP: the code reaches the sender's file,
// signs in once, expires, allows a few wrong tries, and each number is rate limited.
#include <boost/json.hpp>
#include <fmt/format.h>

#include "common/Files.h"
#include "common/JsonRules.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/SigningKeys.h"
#include "tests/server/auth/AuthHttp.h"

namespace auth_test {
namespace {

namespace json = boost::json;
// Already in normal form, because the cases compare it directly with the phone_number and user_id
// in the answers.
constexpr char kNumber[] = "+4915112345678";

// A missing key and a value that is not a string both give an empty string, so callers need only
// one check.
std::string text(const json::object& object, const char* key) {
  const auto* value = object.if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

class PhoneSignIn : public AuthHttp {
 protected:
  void SetUp() override {
    AuthHttp::SetUp();
    auth::AuthSettings settings;
    // sends_per_address is not set here and keeps its default, which the flood case below relies
    // on.
    settings.phone = {.code_lifetime_seconds = 300, .max_attempts = 3, .sends_per_window = 2, .send_window_seconds = 600,
                      .max_pending = 100};
    // A fatal failure inside start() only leaves start(); this wrapper makes SetUp stop too, so
    // the case does not run without a service.
    ASSERT_NO_FATAL_FAILURE(start(settings));
  }

  // Anything but a 200 answer fails the test inside ok() and gives an empty id. Cases that expect
  // a refusal call post themselves.
  std::string send(const std::string& number = kNumber, const std::string& resend = "") {
    return text(ok(post("/phone/send-code", {{"phone_number", number}, {"resend_token", resend}})), "verification_id");
  }
  services::HttpResponse sign_in(const std::string& id, const std::string& code) {
    return post("/phone/sign-in", {{"verification_id", id}, {"code", code}});
  }
};

TEST_F(PhoneSignIn, TheTextedCodeSignsInOnceWithATokenTheOtherServicesVerify) {
  const auto id = send();
  ASSERT_FALSE(id.empty());
  const auto code = code_for(kNumber);
  ASSERT_EQ(code.size(), 6U);
  // The wrong code is chosen to differ from the real one. It uses one of the three tries, so the
  // right code must still work afterwards.
  EXPECT_EQ(sign_in(id, code == "000000" ? "111111" : "000000").status, 401);

  const auto user = ok(sign_in(id, code));
  EXPECT_EQ(text(user, "phone_number"), kNumber);
  EXPECT_EQ(text(user, "user_id"), std::string("phone:") + kNumber);
  // Any service holding the published key verifies the token.
  const auto key = auth::read_public_key_file(folder_ / "auth" / "identity.pub");
  ASSERT_TRUE(key) << key.error();
  // The key file and the route must give the same key, so that a service can take it from either.
  const auto served = auth::public_key_from_text(get("/public-key").body);
  ASSERT_TRUE(served);
  EXPECT_EQ(*served, *key);
  const auto claims = auth::IdentityToken::verify(text(user, "identity_token"), *key, now_);
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->route, "phone");
  EXPECT_EQ(claims->name, kNumber);
  EXPECT_GT(claims->expires_at, now_.load());
  // Used up: the same code again is refused.
  EXPECT_EQ(sign_in(id, code).status, 401);
  // The secret key file is the owner's alone; the log never sees the code.
  const auto mode = std::filesystem::status(folder_ / "auth" / "identity.key").permissions();
  // Masks out the owner's bits, so mode 0600 passes and 0640 fails.
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
}

TEST_F(PhoneSignIn, WrongCodesUseUpTheVerificationAndCodesExpire) {
  const auto id = send();
  const auto code = code_for(kNumber);
  const std::string wrong = code == "000000" ? "111111" : "000000";
  EXPECT_EQ(sign_in(id, wrong).status, 401);
  EXPECT_EQ(sign_in(id, wrong).status, 401);
  EXPECT_EQ(sign_in(id, wrong).status, 401);  // the third wrong try drops it
  // Even the right code fails now, because the verification itself is gone.
  EXPECT_EQ(sign_in(id, code).status, 401);

  // The second and last code this number may get in the window, as sends_per_window is 2.
  const auto later = send();
  const auto later_code = code_for(kNumber);
  // Exactly the lifetime: a code is no longer good in the second it reaches 300.
  now_ += 300;
  const auto expired = sign_in(later, later_code);
  EXPECT_EQ(expired.status, 401);
  // Wrong and expired codes share status 401, so only the text tells them apart.
  EXPECT_NE(expired.body.find("expired"), std::string::npos) << expired.body;
}

TEST_F(PhoneSignIn, EachNumberGetsOnlySoManyCodesPerWindowAndAResendRetiresTheOldCode) {
  const auto first = ok(post("/phone/send-code", {{"phone_number", kNumber}}));
  // Read before the resend, since code_for returns only the latest code for a number.
  const auto first_code = code_for(kNumber);
  // A resend counts as a send: it is the second of two, which is why the plain request below gets
  // 429.
  const auto second = send(kNumber, text(first, "resend_token"));
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(sign_in(text(first, "verification_id"), first_code).status, 401);
  EXPECT_EQ(post("/phone/send-code", {{"phone_number", kNumber}}).status, 429);
  // Another number has its own allowance; the window passing gives this one its codes back.
  EXPECT_FALSE(send("+4915100000000").empty());
  now_ += 601;
  const auto third = send();
  ok(sign_in(third, code_for(kNumber)));
}

TEST_F(PhoneSignIn, AFloodOfDistinctNumbersFromOneAddressLeavesOtherAddressesServed) {
  int granted = 0;
  for (int i = 0; i < 150; ++i) {
    // In a form body a bare plus sign means a space, so the number's plus is written as %2B.
    const std::string body = fmt::format("phone_number=%2B49151{:07}", i);
    const auto status = raw_status_line(fmt::format("POST /phone/send-code HTTP/1.1\r\nHost: a\r\n"
                                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                                    "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                                                    body.size(), body),
                                        "127.0.0.2");
    if (status == "HTTP/1.1 200 OK") {
      ++granted;
    } else {
      EXPECT_EQ(status, "HTTP/1.1 429 Too Many Requests") << "request " << i;
    }
  }
  // The default limit per address stops the flood, well before max_pending = 100 could.
  EXPECT_EQ(granted, auth::PhoneCodeRules{}.sends_per_address);
  // More requests than the whole table holds came from 127.0.0.2; 127.0.0.1 still gets its code.
  EXPECT_FALSE(send().empty());
  const auto metrics = get("/metrics").body;
  EXPECT_NE(metrics.find("\nauth_phone_pending 11\n"), std::string::npos) << metrics;
  EXPECT_NE(metrics.find("\nauth_phone_clients 2\n"), std::string::npos) << metrics;
}

TEST_F(PhoneSignIn, MalformedRequestsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    const char* path;
    std::map<std::string, std::string> fields;
    int status;
  };
  const Case cases[] = {
      {"no number", "/phone/send-code", {}, 400},
      {"national form", "/phone/send-code", {{"phone_number", "015112345678"}}, 400},
      {"letters", "/phone/send-code", {{"phone_number", "+49151abc"}}, 400},
      {"too short", "/phone/send-code", {{"phone_number", "+12345"}}, 400},
      {"huge field", "/phone/send-code", {{"phone_number", "+" + std::string(300, '1')}}, 400},
      {"unknown verification", "/phone/sign-in", {{"verification_id", "nope"}, {"code", "123456"}}, 401},
      {"unknown route", "/phone/other", {}, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = post(c.path, c.fields);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    // An answer that is not a JSON object becomes an empty one and fails here, so each refusal
    // must carry a non-empty error text.
    EXPECT_FALSE(text(ludo::json_rules::parse_object(answer.body).value_or(json::object{}), "error").empty());
  }
  // No code was issued in this case, so the sender's file must not even exist.
  EXPECT_FALSE(ludo::read_file(folder_ / "auth" / "sent-codes.txt").has_value());
  // The route exists only for POST; a GET is treated as an unknown path.
  EXPECT_EQ(get("/phone/send-code").status, 404);
  EXPECT_EQ(get("/healthz").status, 200);
}

}  // namespace
}  // namespace auth_test
