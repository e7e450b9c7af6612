#pragma once
// The real `ludo-server backend` program for each case, on a free loopback port over a fresh data
// folder and a fresh database of the case's driver (SQLite, or PostgreSQL on the test server),
// asked through the app's own HTTP client. The case holds the sign-in service's key pair, whose
// public half the program reads from the data folder, so it can sign the tokens a phone, Google
// or Facebook login brings.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "app/platform/net/HttpClient.h"
#include "server/auth/SigningKeys.h"
#include "server/store/Database.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/server/store/StoreFixture.h"

namespace backend_test {

using Fields = std::map<std::string, std::string>;

struct Reply {
  int status = 0;  // HTTP status; 0 when no answer came
  std::string body;
  boost::json::object json;  // empty when the body is not a JSON object

  // A top-level text key; empty when absent.
  std::string text(const char* key) const;
};

struct Account {
  std::string user_id;
  std::string session;
};

class BackendProgram : public testing::TestWithParam<store_test::Driver> {
 protected:
  void SetUp() override;

  // One form post to the front script's `route`, waited for.
  Reply post(const std::string& route, const Fields& fields);
  Reply get(const std::string& path);

  // A token of the sign-in service, valid for an hour from now.
  std::string identity_token(const std::string& route, const std::string& subject, const std::string& name,
                             const std::string& email, const std::string& phone) const;
  // Registers an e-mail account and logs it in; a failed test and empty fields when refused.
  Account registered(const std::string& email, const std::string& password, const std::string& mobile);

  // What the program has logged so far.
  std::string log() const;
  // Another connection to the program's database.
  std::unique_ptr<store::Database> storage() const;

  std::filesystem::path folder_;
  std::string storage_url_;
  auth::SigningKeys identity_keys_;
  std::unique_ptr<game_test::ServerProcess> program_;
  net::HttpClient http_{[](std::function<void()> job) { job(); }};
};

}  // namespace backend_test

#define BACKEND_INSTANTIATE(suite) STORE_INSTANTIATE(suite)
