// Request targets that are not paths get a plain 400, from the routes called in-process and from
// the service over a real connection.
#include <gtest/gtest.h>

#include "server/auth/AuthRoutes.h"
#include "server/auth/SigningKeys.h"
#include "tests/server/auth/AuthHttp.h"

namespace auth_test {
namespace {

// Drops the codes it is given; the routes need a sender to be built, but no case here should get
// as far as sending.
struct NoSender final : auth::CodeSender {
  void send(const std::string&, const std::string&) override {}
};

transport::socketio::HttpRequest request(const char* method, const char* target) {
  transport::socketio::HttpRequest made;
  made.method = method;
  made.target = target;
  // A complete send-code form, with %2B standing for the plus sign. If an odd target were routed
  // to the phone code after all, the request would have what it needs to leave a pending code.
  made.body = "phone_number=%2B4915112345678";
  made.remote_address = "10.0.0.1:4000";
  return made;
}

// Some of these contain a real route without being one: google lacks the leading slash, and
// ?/phone/send-code has its path only after the question mark.
const char* const kOddTargets[] = {"?x", "", "*", "x/y", "http://example.org/healthz", "google", "google/authorize", "?/phone/send-code"};

TEST(RouteTargetsTest, TargetsThatAreNotPathsAreRefusedInProcess) {
  const auto keys = auth::SigningKeys::from_seed_text("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=").value();
  auth::PhoneCodes codes({});
  NoSender sender;
  auth::SocialStandIn google("google", std::nullopt);
  auth::SocialStandIn facebook("facebook", std::nullopt);
  const auth::AuthRoutes routes({keys, 3600, codes, sender, google, facebook, [] { return std::int64_t{1'750'000'000}; },
                                 [] { return std::string(); }});
  for (const char* method : {"GET", "POST"}) {
    for (const char* target : kOddTargets) {
      SCOPED_TRACE(std::string(method) + " " + target);
      const auto answer = routes.handle(request(method, target));
      EXPECT_EQ(answer.status, 400U) << answer.body;
      EXPECT_NE(answer.body.find("not a path"), std::string::npos) << answer.body;
    }
  }
  // A question mark is fine once a path stands before it: /healthz?x is answered as /healthz.
  EXPECT_EQ(routes.handle(request("GET", "/healthz?x")).status, 200U);
  // None of the POSTs above got as far as starting a phone verification.
  EXPECT_EQ(codes.sizes().pending, 0U);
}

class RouteTargetsOverHttp : public AuthHttp {};

TEST_F(RouteTargetsOverHttp, TargetsThatAreNotPathsAreRefusedByTheService) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The empty target is tried in-process only, since a request line would have nothing between its
  // two spaces.
  for (const char* target : {"?x", "*", "http://example.org/healthz"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(raw_status_line(std::string("GET ") + target + " HTTP/1.1\r\nHost: a\r\n\r\n"), "HTTP/1.1 400 Bad Request");
  }
  // The service still answers ordinary requests after the refused ones.
  EXPECT_EQ(get("/healthz").status, 200);
}

}  // namespace
}  // namespace auth_test
