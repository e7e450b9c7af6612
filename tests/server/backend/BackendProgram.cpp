/*
 * Starts a real backend program for each case and talks to it over HTTP, as a client would. SetUp
 * has to publish the sign-in service's public key and settle the database address before the
 * program starts, because the program is given both from outside. After that, post and get turn
 * the HTTP client's callbacks into plain replies, identity_token signs with the private half kept
 * by the case, and registered builds on post to create a logged-in account. The log and the
 * database are read directly, past the program, so a case can compare what was answered with what
 * was stored.
 */
#include "tests/server/backend/BackendProgram.h"

#include <chrono>
#include <future>

#include "common/Files.h"
#include "common/JsonRules.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/Sodium.h"
#include "server/store/OpenDatabase.h"
#include "tests/support/TestApp.h"

namespace backend_test {

namespace {

std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Blocks for at most twenty seconds. A timeout gives a default reply with status 0. A body that is
// not a JSON object leaves json empty but stays in body, so that a failure message can show it.
Reply wait_for(std::future<services::HttpResponse> answer) {
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return {};
  const auto response = answer.get();
  Reply reply{response.status, response.body, {}};
  if (auto object = ludo::json_rules::parse_object(response.body)) reply.json = std::move(object).value();
  return reply;
}

}  // namespace

// Numbers, objects and nested keys read as empty text too, so comparing with "1" also checks that
// the answer sent a string.
std::string Reply::text(const char* key) const {
  const auto* value = json.if_contains(key);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

void BackendProgram::SetUp() {
  folder_ = testing_support::fresh_folder_for_this_test();
  const auto url = store_test::fresh_database_url(GetParam(), store_test::current_test_label());
  ASSERT_TRUE(url) << url.error();
  // SQLite gets a file inside the case's own folder; the address made above is used for the other
  // driver.
  storage_url_ = GetParam() == store_test::Driver::sqlite ? "sqlite:" + (folder_ / "backend.db").string() : *url;
  // libsodium has to be initialised before keys are made or used.
  auth::ensure_sodium();
  // The private half stays in a folder of its own. Only the public half is published, to the
  // folder where the program looks for it.
  const auto keys = auth::SigningKeys::load_or_create(folder_ / "identity-service");
  ASSERT_TRUE(keys) << keys.error();
  identity_keys_ = *keys;
  ASSERT_TRUE(identity_keys_.publish(folder_ / "auth"));
  // The cheapest argon2id the program takes: the cases check what is stored, not its cost.
  program_ = game_test::ServerProcess::start(
      folder_, {"--storage", storage_url_, "--password-hash-memory-kib", "8", "--password-hash-passes", "1"}, "backend");
  ASSERT_TRUE(program_);
}

// The route becomes the query string of the front script: api/login is posted to
// /admin/index.php?api/login.
Reply BackendProgram::post(const std::string& route, const Fields& fields) {
  std::promise<services::HttpResponse> answer;
  http_.post_form(fmt::format("http://127.0.0.1:{}/admin/index.php?{}", program_->port(), route), fields,
                  [&answer](const services::HttpResponse& response) { answer.set_value(response); });
  return wait_for(answer.get_future());
}

Reply BackendProgram::get(const std::string& path) {
  std::promise<services::HttpResponse> answer;
  http_.get(fmt::format("http://127.0.0.1:{}{}", program_->port(), path),
            [&answer](const services::HttpResponse& response) { answer.set_value(response); });
  return wait_for(answer.get_future());
}

std::string BackendProgram::identity_token(const std::string& route, const std::string& subject, const std::string& name,
                                           const std::string& email, const std::string& phone) const {
  const auto now = unix_now();
  // Nothing here checks the route or the subject, so a case can also sign a token that the backend
  // ought to refuse.
  return auth::IdentityToken::sign({.subject = subject, .route = route, .name = name, .email = email, .phone = phone,
                                    .issued_at = now, .expires_at = now + 3600},
                                   identity_keys_.secret);
}

// Makes two calls, as the session comes from the login and not from the registration. The user id
// is read from the login's data object, the session token from its top level. A refusal is
// recorded without ending the case, so a caller that depends on the account should check the
// session first.
Account BackendProgram::registered(const std::string& email, const std::string& password, const std::string& mobile) {
  const auto made = post("api/registration",
                         {{"email", email}, {"password", password}, {"name", "Player"}, {"mobile_no", mobile}, {"referal", ""}});
  EXPECT_EQ(made.text("status"), "1") << made.body;
  const auto in = post("api/login", {{"email", email}, {"password", password}});
  EXPECT_EQ(in.text("status"), "1") << in.body;
  const auto* data = in.json.if_contains("data");
  if (data == nullptr || !data->is_object()) return {};
  const auto* id = data->get_object().if_contains("user_id");
  return {id != nullptr && id->is_string() ? std::string(id->get_string()) : "", in.text("session_token")};
}

std::string BackendProgram::log() const { return ludo::read_file(folder_ / "server.log").value_or(""); }

// Each call opens a new connection that the caller owns; null comes back after a recorded failure.
std::unique_ptr<store::Database> BackendProgram::storage() const {
  auto db = store::open_database(storage_url_);
  EXPECT_TRUE(db) << db.error();
  return db ? std::move(db).value() : nullptr;
}

}  // namespace backend_test
