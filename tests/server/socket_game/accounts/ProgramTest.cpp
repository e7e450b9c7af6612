// The real ludo-server program: what it acknowledged survives SIGKILL and a restart, it stops
// cleanly on SIGTERM, and it fails fast when it cannot listen or open its storage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>


#include "GameClient.h"
#include "ServerProcess.h"
#include "common/Files.h"
#include "tests/support/TestApp.h"

namespace game_test {
namespace {

// These cases run the server as a separate process, so they see only its port, its log, its exit
// status and what it leaves in the folder.
class Program : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::fresh_folder_for_this_test();
  }

  std::filesystem::path folder_;
};

TEST_F(Program, WhatWasAcknowledgedSurvivesAKillAndRestart) {
  auto server = ServerProcess::start(folder_);
  ASSERT_TRUE(server);
  std::string name, id, secret;
  {
    auto client = GameClient::connect(server->port());
    ASSERT_TRUE(client);
    const auto made = client->ask("REQ_REGISTER", {{"signtype", ""}, {"username", ""}}, "GET_REGISTER_RESULT");
    ASSERT_TRUE(made);
    name = text(*made, "username");
    id = text(*made, "userid");
    secret = text(*made, "secret");
    // The spin has to be granted first: the record below reports 1100 points, 100 more than a new
    // account's 1000, and the server accepts a rise only when it has a grant to cover it.
    const auto spin = client->ask("REQ_SPIN", {{"username", name}}, "REQ_SPIN_RESULT");
    ASSERT_TRUE(spin);
    ASSERT_EQ(text(*spin, "result"), "success");
    boost::json::object record{{"username", name}, {"points", "1100"}, {"level", "0"}};
    for (const char* key : {"online_played", "online_won", "friend_played", "friend_won", "tokenscaptured_mine",
                            "tokenscaptured_opponents", "wonstreaks_current", "wonstreaks_best"}) {
      record[key] = "0";
    }
    const auto paid = client->ask("REQ_UPDATE_USERINFO", record, "REQ_UPDATE_USERINFO_RESULT");
    ASSERT_TRUE(paid);
    ASSERT_EQ(text(*paid, "result"), "success") << text(*paid, "message");
    // SIGKILL cannot be caught, so the program gets no chance to save anything on the way out.
    // Whatever it has confirmed must already be in storage.
    const int status = server->end(SIGKILL);
    // Shows that the signal ended the process, not an earlier exit of its own.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  // The same folder again: the account, its points and the spin can only come from what the first
  // process stored there.
  auto again = ServerProcess::start(folder_);
  ASSERT_TRUE(again);
  // Signs in with the secret handed out before the kill, so the stored secret must have survived
  // as well.
  auto client = GameClient::connect(again->port(), {{"username", name}, {"secret", secret}});
  ASSERT_TRUE(client);
  const auto login = client->ask("REQ_LOGIN", {{"username", name}}, "GET_LOGIN_RESULT");
  ASSERT_TRUE(login);
  EXPECT_EQ(text(*login, "result"), "success");
  EXPECT_EQ(text(*login, "userid"), id);
  EXPECT_EQ(integer(*login, "points"), 1100);
  // The period's spin was taken before the kill: the restarted server still knows it.
  const auto spin = client->ask("REQ_SPIN", {{"username", name}}, "REQ_SPIN_RESULT");
  ASSERT_TRUE(spin);
  EXPECT_NE(text(*spin, "result"), "success");
}

TEST_F(Program, StopsCleanlyOnSigterm) {
  auto server = ServerProcess::start(folder_);
  ASSERT_TRUE(server);
  auto client = GameClient::connect(server->port());
  ASSERT_TRUE(client);
  const int status = server->end(SIGTERM);
  // end() returns the raw wait status. A process that SIGTERM simply killed would count as
  // signalled, not exited, so this requires the program to handle the signal and return 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(client->disconnected());
}

TEST_F(Program, FailsFastWhenItCannotListenOrOpenItsStorage) {
  // Stays running for the whole case, because the first entry below needs its port to be taken.
  auto server = ServerProcess::start(folder_ / "first");
  ASSERT_TRUE(server);
  struct Case {
    const char* label;
    std::vector<std::string> args;
    const char* says;
  };
  // The entries that are not about ports pass port 0, which takes any free port, so only the named
  // cause can stop them.
  const Case cases[] = {
      {"port in use", {"game", "--port", std::to_string(server->port()), "--data-dir", (folder_ / "second").string()},
       "in use"},
      {"unknown storage", {"game", "--port", "0", "--storage", "nosuch:db"}, "cannot open"},
      {"storage unreachable", {"all", "--port", "0", "--storage", "postgresql://127.0.0.1:1/none"}, "cannot open"},
      {"no service named", {"--port", "0"}, "subcommand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One log serves all the cases, since each start truncates it and the text read below belongs
    // to the current case.
    const auto log = folder_ / "failed.log";
    EXPECT_NE(exit_code_of(c.args, log), 0);
    // The exit code does not say why the program ended; the logged words tie the failure to its
    // cause.
    EXPECT_NE(ludo::read_file(log).value_or("").find(c.says), std::string::npos) << ludo::read_file(log).value_or("");
  }
}

}  // namespace
}  // namespace game_test
