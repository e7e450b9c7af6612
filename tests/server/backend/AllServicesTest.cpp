// `ludo-server all` runs the backend beside the other services, each on the free port it was
// given, over the one data folder: a phone verified by the real sign-in service logs in to the
// backend with that service's token, a guest logs in, and the sessions check against the key the
// backend published there.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <future>
#include <map>
#include <regex>
#include <thread>

#include "app/platform/net/HttpClient.h"
#include "common/Files.h"
#include "common/JsonRules.h"
#include "server/auth/AuthSettings.h"
#include "server/auth/FileCodeSender.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/SigningKeys.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/support/TestApp.h"

namespace backend_test {
namespace {

using Fields = std::map<std::string, std::string>;

class AllServices : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::fresh_folder_for_this_test();
    program_ = game_test::ServerProcess::start(folder_, {"--password-hash-memory-kib", "8"}, "all");
    ASSERT_TRUE(program_);
  }

  // The port `service` says it listens on; the start waited for the game's line only.
  std::string port_of(const std::string& service) const {
    const std::regex listening("ludo-server " + service + ": listening on [0-9.]+:([0-9]+)");
    for (int tries = 0; tries < 500; ++tries) {
      const std::string log = ludo::read_file(folder_ / "server.log").value_or("");
      std::smatch found;
      if (std::regex_search(log, found, listening)) return found[1];
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << service << " did not listen";
    return "0";
  }

  // The JSON object a form post answers; empty when there is none.
  boost::json::object post(const std::string& url, const Fields& fields) {
    std::promise<services::HttpResponse> answer;
    http_.post_form(url, fields, [&answer](const services::HttpResponse& response) { answer.set_value(response); });
    auto reply = answer.get_future();
    if (reply.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return {};
    return ludo::json_rules::parse_object(reply.get().body).value_or(boost::json::object{});
  }

  static std::string text(const boost::json::object& object, const char* key) {
    return ludo::json_rules::text(object, key).value_or("");
  }

  // The session's account, checked with the key the backend published in the data folder.
  std::string session_subject(const std::string& token) const {
    const auto key = auth::read_public_key_file(folder_ / "backend.pub");
    if (!key) return key.error();
    const auto claims = auth::IdentityToken::verify(token, *key, std::time(nullptr));
    return claims ? claims->subject : claims.error();
  }

  std::filesystem::path folder_;
  std::unique_ptr<game_test::ServerProcess> program_;
  net::HttpClient http_{[](std::function<void()> job) { job(); }};
};

TEST_F(AllServices, APhoneVerifiedByTheSignInServiceLogsInToTheBackend) {
  const std::string backend = "http://127.0.0.1:" + port_of("backend") + "/admin/index.php?";
  const std::string auth = "http://127.0.0.1:" + port_of("auth");
  EXPECT_NE(port_of("backend"), "5200") << "the free port asked for, not the default";

  const auto sent = post(auth + "/phone/send-code", {{"phone_number", "+91 9123456789"}});
  auth::AuthSettings where;
  where.data_dir = folder_;
  const auto code = auth::FileCodeSender::last_code(where.code_file(), "+919123456789");
  ASSERT_TRUE(code);
  const auto verified = post(auth + "/phone/sign-in", {{"verification_id", text(sent, "verification_id")}, {"code", *code}});
  const std::string token = text(verified, "identity_token");
  ASSERT_FALSE(token.empty());

  const auto in = post(backend + "api/login", {{"email", "9123456789"}, {"identity_token", token}});
  ASSERT_EQ(text(in, "status"), "1") << boost::json::serialize(in);
  const auto& record = in.at("data").as_object();
  EXPECT_EQ(text(record, "mobile_no"), "9123456789");
  EXPECT_EQ(session_subject(text(in, "session_token")), "user:" + text(record, "user_id"));
  EXPECT_EQ(text(post(backend + "api/login", {{"email", "9123456780"}, {"identity_token", token}}), "status"), "0")
      << "the token is for one number only";

  const auto guest = post(backend + "login/social_login",
                          {{"user_id", "654321"}, {"name", "Guest"}, {"total_winning", "20000"}, {"avatar_url", "01"}});
  EXPECT_EQ(text(guest, "user_id"), "654321");
  EXPECT_EQ(session_subject(text(guest, "session_token")), "user:654321");
}

}  // namespace
}  // namespace backend_test
