// `ludo-server all` runs the backend beside the other services, each on the free port it was
// given, over the one data folder: a guest logs in, and its session checks against the key the
// backend published there.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <thread>

#include "app/platform/net/HttpClient.h"
#include "common/Files.h"
#include "common/JsonRules.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/SigningKeys.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/support/TestApp.h"

namespace backend_test {
namespace {

TEST(AllServices, TheBackendServesBesideTheGameAndSignInServices) {
  const auto folder = testing_support::fresh_folder_for_this_test();
  auto program = game_test::ServerProcess::start(folder, {"--password-hash-memory-kib", "8"}, "all");
  ASSERT_TRUE(program);
  // The backend starts after the game service, whose line the start waited for.
  const std::regex listening("backend: listening on [0-9.]+:([0-9]+)");
  std::string log;
  std::smatch found;
  for (int tries = 0; tries < 500 && !std::regex_search(log, found, listening); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = ludo::read_file(folder / "server.log").value_or("");
  }
  ASSERT_TRUE(std::regex_search(log, found, listening)) << log;
  EXPECT_NE(found[1], "5200") << "the free port asked for, not the default";
  EXPECT_NE(log.find("auth: listening"), std::string::npos);

  net::HttpClient http([](std::function<void()> job) { job(); });
  std::promise<services::HttpResponse> answer;
  http.post_form("http://127.0.0.1:" + found[1].str() + "/admin/index.php?login/social_login",
                 {{"user_id", "654321"}, {"name", "Guest"}, {"total_winning", "20000"}, {"avatar_url", "01"}},
                 [&answer](const services::HttpResponse& response) { answer.set_value(response); });
  auto reply = answer.get_future();
  ASSERT_EQ(reply.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const auto body = ludo::json_rules::parse_object(reply.get().body);
  ASSERT_TRUE(body);
  EXPECT_EQ(ludo::json_rules::text(*body, "user_id").value_or(""), "654321");
  const auto key = auth::read_public_key_file(folder / "backend.pub");
  ASSERT_TRUE(key) << key.error();
  const auto claims =
      auth::IdentityToken::verify(ludo::json_rules::text(*body, "session_token").value_or(""), *key, std::time(nullptr));
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->subject, "user:654321");
}

}  // namespace
}  // namespace backend_test
