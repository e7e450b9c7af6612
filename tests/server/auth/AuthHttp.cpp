/*
 * Runs a sign-in service inside the test process and talks to it over loopback HTTP. SetUp
 * prepares the folder and start() must come before any request, since it opens the service and
 * stores the port that base_url() uses. get and post turn the client's callback into a blocking
 * call through a promise, while raw_status_line uses a plain socket so that a case can pick its
 * source address. Codes are read back from the sender's file, as no answer is searched for them.
 */
#include "tests/server/auth/AuthHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // Null when the case never started the service or opening it failed.
  if (service_) service_->stop();
}

void AuthHttp::start(auth::AuthSettings settings) {
  // Port 0 lets the system pick a free one; start() returns the real number.
  settings.port = 0;
  settings.data_dir = folder_;
  // The clock reads now_ at each call, so a case can move time while the service runs.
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

std::string AuthHttp::raw_status_line(const std::string& bytes, const char* source) const {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source, &from.sin_addr);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // Binding first fixes the source address; its port stays 0, so the system chooses one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
    pollfd readable{fd, POLLIN, 0};
    char chunk[512];
    // The status line may arrive in pieces, so reading goes on until the first line end, a closed
    // connection or ten seconds of silence.
    while (answer.find("\r\n") == std::string::npos && poll(&readable, 1, 10'000) == 1) {
      const auto got = read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      answer.append(chunk, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  return answer.substr(0, answer.find("\r\n"));
}

std::string AuthHttp::code_for(const std::string& number) const {
  auth::AuthSettings settings;
  // Built only to derive the path of the code file from the data folder.
  settings.data_dir = folder_;
  return auth::FileCodeSender::last_code(settings.code_file(), number).value_or("");
}

}  // namespace auth_test
