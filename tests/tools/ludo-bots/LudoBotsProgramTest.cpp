// ludo-bots itself against the real game service started here on a loopback port, and the
// traffic counts its devices keep.
#include <gtest/gtest.h>

#include <array>
#include <fmt/format.h>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <sys/wait.h>

#include "tests/online/LocalGameService.h"
#include "tests/support/TestApp.h"
#include "tools/ludo-bots/Fleet.h"

namespace {

// Starts a game service for every test and keeps its port for the --server flag or a Fleet. gtest
// makes a new fixture object per test, so a test may stop its server without touching the others.
class GameServerHere : public testing::Test {
 protected:
  void SetUp() override {
    const auto started = server_.start("bots-server");
    ASSERT_TRUE(started) << started.error();
    port_ = server_.port;
  }

  online_test::LocalGameService server_;
  std::uint16_t port_ = 0;
};

struct Ran {
  // Stays -1 when the pipe cannot be opened or the command does not exit normally, which matches
  // no code the tests expect.
  int exitCode = -1;
  std::string output;
};

// Runs the program through the shell and returns once it has ended. The pipe carries standard
// output only; standard error is not captured.
Ran RunBots(const std::string& args) {
  Ran ran;
  const std::string command = std::string(LUDO_BOTS_PROGRAM) + " " + args;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  std::array<char, 4096> chunk{};
  while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) ran.output += chunk.data();
  // pclose waits for the process and returns a wait status, not the exit code, so the code has to
  // be unpacked, and that is valid only after a normal exit.
  const int status = ::pclose(pipe);
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

// Reads the number from the summary line that starts with the name, or -1 if there is none, so a
// missing line also fails a check for 0. The name must start the text or follow a line break; that
// is group 1, which leaves the number in group 2. The name goes into the pattern as it is and must
// hold no special regex characters.
long Figure(const std::string& output, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(output, match, std::regex("(^|\n)" + name + ": ([0-9]+)"))) return -1;
  return std::stol(match[2]);
}

TEST_F(GameServerHere, ThreeTwoSeatGamesPlayToTheEndAndAgree) {
  // At speed 50 a table wait of 4 s takes 4 / 50 = 0.08 s, which helps whole games fit into the
  // 150 s limit.
  const Ran ran = RunBots(fmt::format("--server 127.0.0.1:{} --games 3 --seats 2 --fps 1000 --speed 50 --seconds 150 --tick-threads 2",
                                      port_));
  EXPECT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_NE(ran.output.find("games finished: 3 of 3\n"), std::string::npos) << ran.output;
  EXPECT_EQ(Figure(ran.output, "disagreements"), 0) << ran.output;
  EXPECT_EQ(Figure(ran.output, "refusals"), 0) << ran.output;
  EXPECT_EQ(Figure(ran.output, "connection drops"), 0) << ran.output;
  // Three games of a few dozen turns at least, each turn a handful of events each way.
  EXPECT_GE(Figure(ran.output, "turns"), 3 * 20) << ran.output;
  EXPECT_GT(Figure(ran.output, "messages sent"), Figure(ran.output, "turns") * 2) << ran.output;
  EXPECT_GT(Figure(ran.output, "messages received"), Figure(ran.output, "turns") * 2) << ran.output;
  EXPECT_EQ(ran.output.find("unfinished"), std::string::npos) << ran.output;
}

TEST_F(GameServerHere, AGameCutShortByTheTimeLimitFailsTheRun) {
  // The speed stays at its default of 1, so the 3 s run out long before a four-seat game can end.
  const Ran ran = RunBots(fmt::format("--server 127.0.0.1:{} --games 1 --seats 4 --seconds 3", port_));
  EXPECT_EQ(ran.exitCode, 1) << ran.output;
  EXPECT_NE(ran.output.find("games finished: 0 of 1\n"), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("unfinished: game 0 round 0: not over after 3 s"), std::string::npos) << ran.output;
}

TEST_F(GameServerHere, NoServerFailsTheRunAtSignIn) {
  // The port was stored in SetUp, so the program is still sent to the address the stopped server
  // had. The 2 devices in the message come from the default of two seats.
  server_.stop();
  const Ran ran = RunBots(fmt::format("--server 127.0.0.1:{} --games 1 --seconds 2", port_));
  EXPECT_EQ(ran.exitCode, 1) << ran.output;
  EXPECT_NE(ran.output.find("unfinished: game 0 round 0: signing in: 0 of 2 devices signed in"), std::string::npos)
      << ran.output;
}

// Signing in reopens the connection with the guest's credentials: that is no drop. The server
// going away is one.
TEST_F(GameServerHere, TrafficCountsTellAReopenFromADrop) {
  bots::Fleet fleet({.server = {.host = "127.0.0.1", .port = port_, .join_photo_url = ""},
                     .folder = testing_support::fresh_folder("bots-devices")});
  const auto added = fleet.addSignedIn(1);
  ASSERT_TRUE(added) << added.error();
  const bots::Device& device = fleet.front();
  EXPECT_GE(device.traffic().sent, 1u) << "the registration";
  EXPECT_GE(device.traffic().received, 1u) << "its answer";
  EXPECT_EQ(device.traffic().drops, 0u);

  server_.stop();
  ASSERT_TRUE(fleet.pumpUntil([&] { return !device.client().is_connected(); }, 10));
  // More frames run after the loss is seen, to show that one lost connection stays one drop
  // however often the state is asked.
  fleet.pumpFor(0.5);
  EXPECT_EQ(device.traffic().drops, 1u);
}

}  // namespace
