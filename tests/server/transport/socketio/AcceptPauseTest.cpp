// The listener when the process runs out of descriptors: the test lowers its own RLIMIT_NOFILE,
// fills every descriptor left, and connects with a socket it made before.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <memory>
#include <string>
#include <vector>

#include "server/transport/socketio/Server.h"
#include "tests/interop/Eventually.h"
#include "tests/interop/RecordingHandler.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kWait{5000};

// The process's descriptor limit lowered to what is open now and a few more, and every one of
// those taken; both undone when it goes.
class Exhausted {
 public:
  Exhausted() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
      if (fcntl(fd, F_GETFD) != -1) highest = fd;
    }
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(highest + 8);
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd = dup(STDERR_FILENO); fd >= 0; fd = dup(STDERR_FILENO)) fillers_.push_back(fd);
  }
  ~Exhausted() { release(); }
  Exhausted(const Exhausted&) = delete;
  Exhausted& operator=(const Exhausted&) = delete;

  bool full() const {
    const int spare = dup(STDERR_FILENO);
    if (spare >= 0) close(spare);
    return spare < 0 && errno == EMFILE;
  }
  void release() {
    for (const int fd : fillers_) close(fd);
    fillers_.clear();
    setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> fillers_;
};

TEST(AcceptPause, OutOfDescriptorsTheListenerWaitsInsteadOfSpinningAndAcceptsOnceSomeAreFree) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers probe memory through a pipe of their own; in a process out of descriptors the
  // probe fails and they report the program's sound objects as invalid.
  GTEST_SKIP() << "needs descriptors the sanitizers' runtime would want";
#endif
  interop::RecordingHandler handler;
  transport::socketio::Server server({}, handler);
  server.set_http_handler([](const transport::socketio::HttpRequest&) {
    return transport::socketio::HttpResponse{200, "text/plain", "ok"};
  });
  const auto port = server.start();
  ASSERT_TRUE(port) << port.error();

  const int client = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(client, 0);
  Exhausted exhausted;
  ASSERT_TRUE(exhausted.full());
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port.value());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));

  // Each failed accept is followed by a pause before the next try: a spinning listener would
  // fail thousands of times before it paused thrice.
  ASSERT_TRUE(interop::eventually([&] { return server.metrics().accept_pauses >= 3; }, kWait));
  const auto during = server.metrics();
  EXPECT_GE(during.accept_errors, during.accept_pauses);
  EXPECT_LE(during.accept_errors, during.accept_pauses + 1);

  exhausted.release();
  std::string answer;
  char chunk[512];
  for (ssize_t got = 0; (got = recv(client, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, got);
  close(client);
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 200") << answer;
  EXPECT_EQ(answer.substr(answer.size() - 2), "ok");
  const auto after = server.metrics();
  EXPECT_EQ(after.accept_errors, after.accept_pauses) << "no failure after the shortage ended";
}

}  // namespace
