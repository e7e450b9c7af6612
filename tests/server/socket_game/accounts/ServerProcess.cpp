/*
 * Runs the server program as a child process and tells how it ended. start() sends the output to a
 * log file, asks for port 0 and polls the log until the listening line gives the real port. The
 * object it returns owns the process until end() signals and reaps it, or the destructor does so
 * with SIGKILL. exit_code_of() uses the same spawn and reap helpers for a run that is expected to
 * end by itself.
 */
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <regex>
#include <thread>
#include <unistd.h>

#include "common/Files.h"

namespace game_test {

namespace {

using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::vector<std::string> words = {LUDO_SERVER_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change or go away before posix_spawn
  // has returned.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in order: stdout is opened on the log first, then stderr is made a copy of it,
  // so both end up in one file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Waits up to `limit` for the child to end; its status, or nothing.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is running, so even a limit of 0 makes one
  // check. The status is the raw one, to be read with WIFEXITED and its relatives.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
  return status;
}

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::start(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& extra,
                                                    const std::string& command) {
  std::filesystem::create_directories(folder);
  const auto log = folder / "server.log";
  // The backend and the room service alone have port flags of their own; "all" puts every other
  // service on a free port too.
  const char* port_flag = command == "backend" ? "--backend-port" : command == "rooms" ? "--rooms-port" : "--port";
  std::vector<std::string> args = {command, port_flag, "0", "--data-dir", folder.string()};
  if (command == "all") args.insert(args.end(), {"--auth-port", "0", "--backend-port", "0", "--rooms-port", "0"});
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = spawn(args, log);
  if (pid < 0) {
    ADD_FAILURE() << "cannot start " << LUDO_SERVER_PROGRAM;
    return nullptr;
  }
  const std::regex listening((command == "all" ? "game" : command) + ": listening on [0-9.]+:([0-9]+)");
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch found;
    const auto said = ludo::read_file(log).value_or("");
    if (std::regex_search(said, found, listening)) {
      return std::unique_ptr<ServerProcess>(new ServerProcess(pid, static_cast<std::uint16_t>(std::stoi(found[1]))));
    }
    // A child that has already ended will never listen, so this fails at once instead of using up
    // the 10 seconds; reap() has collected it and there is nothing left to kill.
    if (reap(pid, 0ms)) {
      ADD_FAILURE() << "ludo-server ended at start: " << said;
      return nullptr;
    }
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  // Collects the killed child, which would otherwise stay behind as a zombie.
  reap(pid, 5s);
  ADD_FAILURE() << "ludo-server did not listen: " << ludo::read_file(log).value_or("");
  return nullptr;
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) end(SIGKILL);
}

int ServerProcess::end(int signal) {
  kill(pid_, signal);
  const auto status = reap(pid_, 10s);
  if (!status) {
    kill(pid_, SIGKILL);
    reap(pid_, 5s);
  }
  // The process is reaped and the system may reuse its number, so the destructor must not signal
  // it again.
  pid_ = -1;
  // -1 means the child outlasted 10 seconds and had to be killed.
  return status.value_or(-1);
}

int exit_code_of(const std::vector<std::string>& args, const std::filesystem::path& log) {
  const pid_t pid = spawn(args, log);
  if (pid < 0) return -1;
  const auto status = reap(pid, 5s);
  if (!status) {
    kill(pid, SIGKILL);
    reap(pid, 5s);
    return -1;
  }
  // Exit codes run from 0 to 255, so -1 stays distinct: it covers a failed start, a run longer
  // than 5 seconds and an end by signal.
  return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

}  // namespace game_test
