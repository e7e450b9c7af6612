#pragma once
// A sign-in service of its own for each case, in this process on a free loopback port over a fresh
// data folder, with a clock the case moves, and the app's HTTP client to talk to it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/platform/net/HttpClient.h"
#include "server/auth/AuthService.h"

namespace auth_test {

class AuthHttp : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the service with `settings` (port, data folder and clock are the fixture's).
  void start(auth::AuthSettings settings = {});

  // One request, waited for; status 0 when no answer came.
  services::HttpResponse get(const std::string& path);
  services::HttpResponse post(const std::string& path, const std::map<std::string, std::string>& fields);
  // The JSON object of a 200 answer; a failed test and an empty object otherwise.
  boost::json::object ok(const services::HttpResponse& response);
  // `bytes` sent as they stand on a connection of its own from the loopback address `source`;
  // the status line of the answer.
  std::string raw_status_line(const std::string& bytes, const char* source = "127.0.0.1") const;

  // The code the sender wrote for `number` last.
  std::string code_for(const std::string& number) const;
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::atomic<std::int64_t> now_{1'750'000'000};
  std::filesystem::path folder_;
  std::unique_ptr<auth::AuthService> service_;
  std::uint16_t port_ = 0;
  net::HttpClient http_{[](std::function<void()> job) { job(); }};
};

}  // namespace auth_test
