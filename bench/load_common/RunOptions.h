#pragma once
// What every load generator of bench/ shares: where the server is, how many client threads,
// how the run is paced and how long it is measured, and the server whose memory it reads.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace bench_load {

struct RunOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;
  unsigned threads = 4;
  // Rooms of one thread forming at the same time.
  int forming_per_thread = 16;
  std::chrono::seconds warmup{5};
  std::chrono::seconds duration{20};
  // The server's process, whose memory is read before and after the clients connect; 0: none.
  int server_pid = 0;
  // How long the clients may take to sign in and fill every room.
  std::chrono::seconds setup_limit{300};
};

// Adds the shared flags to `app`; parsing fills `options`. Returns the --port option.
CLI::Option* add_run_options(CLI::App& app, RunOptions& options);

// The server's VmRSS in KiB; nothing without a server pid or when it cannot be read.
std::optional<std::int64_t> server_memory(const RunOptions& options);

}  // namespace bench_load
