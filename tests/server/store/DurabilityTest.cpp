// A commit that was acknowledged survives the process being killed; work not yet committed does not.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "StoreFixture.h"

namespace store_test {
namespace {

using DurabilityTest = StoreTest;

// Starts the helper on `url` and returns what it printed before going quiet, after killing it
// with SIGKILL; `signal` gets the signal that ended it (0 when it exited by itself).
std::string run_and_kill_child(const std::string& url, int& signal) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string program = STORE_COMMIT_CHILD;
  std::string target = url;
  std::vector<char*> argv = {program.data(), target.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string said;
  if (spawned == 0) {
    // Bounded, so a helper stuck before its commit fails the test instead of hanging it.
    pollfd ready{out[0], POLLIN, 0};
    char buffer[64];
    while (said.find('\n') == std::string::npos && poll(&ready, 1, 60000) == 1) {
      const auto got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      said.append(buffer, static_cast<std::size_t>(got));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  close(out[0]);
  return said;
}

TEST_P(DurabilityTest, CommittedRowsSurviveSigkillAndOpenWorkDoesNot) {
  exec("CREATE TABLE kept (id BIGINT PRIMARY KEY)");
  int signal = 0;
  const auto said = run_and_kill_child(url_, signal);
  ASSERT_EQ(said, "committed\n");
  EXPECT_EQ(signal, SIGKILL);

  const auto fresh = open_again();
  ASSERT_NE(fresh, nullptr);
  const auto kept = fresh->query("SELECT id FROM kept ORDER BY id");
  ASSERT_TRUE(kept.ok()) << kept.error();
  std::vector<std::int64_t> ids;
  for (const auto& row : *kept) ids.push_back(row.int64("id").value_or(-1));
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
}

STORE_INSTANTIATE(DurabilityTest);

}  // namespace
}  // namespace store_test
