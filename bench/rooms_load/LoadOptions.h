#pragma once
// What one load run against the room service does: where the service is, how many members in
// rooms of which size, how often each member raises an event, and how long it is measured.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace rooms_load {

struct LoadOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5300;
  int members = 1000;
  int room_size = 4;
  // Each member raises one event this often, the members spread evenly over the interval.
  std::chrono::milliseconds interval{100};
  unsigned threads = 4;
  // Rooms of one thread connecting and filling at the same time.
  int forming_per_thread = 16;
  std::chrono::seconds warmup{3};
  std::chrono::seconds duration{20};
  // The service's process, whose memory is read before and after the members connect; 0: none.
  int server_pid = 0;
  std::chrono::seconds setup_limit{300};
  // The folder of the signing key pair the members' tokens are minted with (made when missing);
  // the service must trust its identity.pub.
  std::filesystem::path key_dir;
  // Only make the key pair, then exit: the service is started after it, trusting its public half.
  bool make_key_only = false;
};

// Adds the flags to `app`; parsing fills `options`.
void add_load_options(CLI::App& app, LoadOptions& options);

}  // namespace rooms_load
