#include "tests/server/auth/AuthHttp.h"

#include <future>

#include "common/JsonRules.h"
#include "server/auth/FileCodeSender.h"
#include "tests/support/TestApp.h"

namespace auth_test {

namespace {

services::HttpResponse wait_for(std::future<services::HttpResponse> answer) {
  if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return {};
  return answer.get();
}

}  // namespace

void AuthHttp::SetUp() {
  folder_ = testing_support::fresh_folder_for_this_test();
}

void AuthHttp::TearDown() {
  if (service_) service_->stop();
}

void AuthHttp::start(auth::AuthSettings settings) {
  settings.port = 0;
  settings.data_dir = folder_;
  auto opened = auth::AuthService::open(settings, [this] { return now_.load(); });
  ASSERT_TRUE(opened) << opened.error();
  service_ = std::move(opened).value();
  const auto port = service_->start();
  ASSERT_TRUE(port) << port.error();
  port_ = *port;
}

services::HttpResponse AuthHttp::get(const std::string& path) {
  std::promise<services::HttpResponse> answer;
  http_.get(base_url() + path, [&answer](const services::HttpResponse& response) { answer.set_value(response); });
  return wait_for(answer.get_future());
}

services::HttpResponse AuthHttp::post(const std::string& path, const std::map<std::string, std::string>& fields) {
  std::promise<services::HttpResponse> answer;
  http_.post_form(base_url() + path, fields, [&answer](const services::HttpResponse& response) { answer.set_value(response); });
  return wait_for(answer.get_future());
}

boost::json::object AuthHttp::ok(const services::HttpResponse& response) {
  EXPECT_EQ(response.status, 200) << response.body;
  auto object = ludo::json_rules::parse_object(response.body);
  return object ? *object : boost::json::object{};
}

std::string AuthHttp::code_for(const std::string& number) const {
  auth::AuthSettings settings;
  settings.data_dir = folder_;
  return auth::FileCodeSender::last_code(settings.code_file(), number).value_or("");
}

}  // namespace auth_test
