#pragma once
// What one load run against the room service does: how many members in rooms of which size, how
// often each member raises an event, and the key pair their tokens are signed with; the rest is
// every load generator's (RunOptions).

#include <chrono>
#include <filesystem>

#include "bench/load_common/RunOptions.h"

namespace CLI {
class App;
}

namespace rooms_load {

struct LoadOptions : bench_load::RunOptions {
  int members = 1000;
  int room_size = 4;
  // Each member raises one event this often, the members spread evenly over the interval.
  std::chrono::milliseconds interval{100};
  // The folder of the signing key pair the members' tokens are minted with (made when missing);
  // the service must trust its identity.pub.
  std::filesystem::path key_dir;
  // Only make the key pair, then exit: the service is started after it, trusting its public half.
  bool make_key_only = false;
};

// Adds the flags to `app`; parsing fills `options`.
void add_load_options(CLI::App& app, LoadOptions& options);

}  // namespace rooms_load
