#pragma once
// What the rooms and members of one client thread share: its io_context, the run's options, the
// thread's counters and the minting of tokens.

#include <atomic>
#include <chrono>
#include <functional>

#include "LoadOptions.h"
#include "ThreadStats.h"
#include "server/auth/IdentityToken.h"

namespace boost::asio {
class io_context;
}

namespace rooms_load {

using Clock = std::chrono::steady_clock;

struct ThreadContext {
  boost::asio::io_context& io;
  const LoadOptions& options;
  ThreadStats& stats;
  const std::atomic<bool>& measuring;  // latencies are kept while it is set
  const auth::SecretKey& signing_key;
  std::function<void(int members)> seated;  // a room is full: its members joined
};

}  // namespace rooms_load
