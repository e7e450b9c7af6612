#pragma once
// The real `ludo-server` program as a child process of a test: started on a free port over a
// data folder, ended with SIGKILL (no chance to clean up) or SIGTERM.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

class ServerProcess {
 public:
  // Starts the program's `command` ("game", "backend", or "all" with every service on a free
  // port) on a free port with `--data-dir folder` and `extra` flags and waits for the listening
  // line of that service (the game's under "all"); a failed test and nothing when it does not come.
  static std::unique_ptr<ServerProcess> start(const std::filesystem::path& folder,
                                              const std::vector<std::string>& extra = {},
                                              const std::string& command = "game");
  ~ServerProcess();  // kills the program if it still runs
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t port() const { return port_; }
  // Sends `signal` and waits for the program to end; its exit status as waitpid gives it.
  int end(int signal);

 private:
  ServerProcess(pid_t pid, std::uint16_t port) : pid_(pid), port_(port) {}

  pid_t pid_;
  std::uint16_t port_;
};

// Starts the program and answers its exit code, for runs that must fail at once; -1 when it
// did not exit within a few seconds (it is killed then).
int exit_code_of(const std::vector<std::string>& args, const std::filesystem::path& log);

}  // namespace game_test
