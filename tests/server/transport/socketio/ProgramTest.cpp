// The real ludo-server program under hostile clients: an event named to forge log lines (a
// newline and a fake level, a NUL, a terminal escape and a right-to-left override all stay inside
// one escaped line), and the per-address limits as its options set them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "tests/interop/Eventually.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/server/transport/socketio/RawWebSocket.h"
#include "tests/support/TestApp.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kWait{5000};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ProgramLog, AnEventNamedToForgeLinesIsLoggedAsOneEscapedLine) {
  const auto folder = testing_support::fresh_folder_for_this_test();
  const auto server = game_test::ServerProcess::start(folder);
  ASSERT_TRUE(server);
  auto ws = sio_test::RawWebSocket::connect("127.0.0.1", server->port());
  ASSERT_TRUE(ws);
  ASSERT_EQ(ws->upgrade(), 101);
  ASSERT_TRUE(ws->next_frame(kWait));
  ws->send_text("40");
  const auto joined = ws->next_frame(kWait);
  ASSERT_TRUE(joined);
  ASSERT_EQ(joined->payload.substr(0, 2), "40") << joined->payload;

  // JSON escapes, so the server decodes the name to a real newline, NUL and ESC.
  ws->send_text(R"(42["X\n[error] forged\u0000 \u001b[2K)" "\xE2\x80\xAE" R"(txt.exe",{}])");
  const auto log = folder / "server.log";
  ASSERT_TRUE(interop::eventually(
      [&] { return ludo::read_file(log).value_or("").find("no module handles it") != std::string::npos; }, kWait));

  const auto lines = lines_of(ludo::read_file(log).value_or(""));
  const std::regex logger_stamp(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[info\] )");
  std::vector<std::string> forged;
  for (const auto& line : lines) {
    EXPECT_TRUE(std::regex_search(line, logger_stamp)) << "a line that is not the logger's own: " << line;
    EXPECT_EQ(line.find('\0'), std::string::npos);
    if (line.find("forged") != std::string::npos) forged.push_back(line);
  }
  ASSERT_EQ(forged.size(), 1U) << ludo::read_file(log).value_or("");
  EXPECT_NE(forged[0].find(R"(game: X\x0a[error] forged\x00 \x1b[2K\u{202e}txt.exe from connection)"), std::string::npos)
      << forged[0];
}

TEST(ProgramLimits, TheOptionsBoundWhatOneAddressHolds) {
  const auto server = game_test::ServerProcess::start(
      testing_support::fresh_folder_for_this_test(),
      {"--max-connections-per-address", "2", "--handshakes-per-second-per-address", "0.001",
       "--handshake-burst-per-address", "3", "--max-sockets-per-address", "5"});
  ASSERT_TRUE(server);
  std::vector<sio_test::RawWebSocket> held;
  // The answer to an upgrade from `source`: "101", or the status and body of the refusal.
  const auto upgrade_from = [&](const char* source) -> std::string {
    auto ws = sio_test::RawWebSocket::connect(source, server->port());
    if (!ws) return "no connection";
    std::string body;
    const int status = ws->upgrade(&body);
    if (status == 101) held.push_back(std::move(*ws));
    return status == 101 ? "101" : std::to_string(status) + " " + body;
  };
  // Our close frame, its answer, and the server's end of the connection: the place is free
  // before the server's one thread reads anything else.
  const auto close_one = [&] {
    held.back().send_frame(0x88, "\x03\xe8");
    EXPECT_TRUE(held.back().read_to_end(kWait));
    held.pop_back();
  };
  EXPECT_EQ(upgrade_from("127.0.0.1"), "101");
  EXPECT_EQ(upgrade_from("127.0.0.1"), "101");
  EXPECT_THAT(upgrade_from("127.0.0.1"), testing::StartsWith("429 {\"error\":\"too many connections from this address"));
  close_one();
  EXPECT_EQ(upgrade_from("127.0.0.1"), "101");
  close_one();
  EXPECT_THAT(upgrade_from("127.0.0.1"), testing::AllOf(testing::StartsWith("429"), testing::HasSubstr("try again shortly")))
      << "three new sessions, then the rate";
  EXPECT_EQ(upgrade_from("127.0.0.2"), "101");

  // One TCP connection of 127.0.0.1 is open (a session); four quiet ones more fill its five, and
  // the next is answered at once and closed.
  std::vector<sio_test::RawWebSocket> quiet;
  for (int i = 0; i < 4; ++i) {
    auto ws = sio_test::RawWebSocket::connect("127.0.0.1", server->port());
    ASSERT_TRUE(ws);
    quiet.push_back(std::move(*ws));
  }
  auto past = sio_test::RawWebSocket::connect("127.0.0.1", server->port());
  ASSERT_TRUE(past);
  const auto answer = past->read_to_end(kWait);
  ASSERT_TRUE(answer);
  EXPECT_THAT(*answer, testing::StartsWith("HTTP/1.1 429"));
  EXPECT_FALSE(quiet.back().read_to_end(milliseconds(0)));
}

}  // namespace
