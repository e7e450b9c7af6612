#pragma once
// A Node.js peer script from tests/interop/node run as a child process: JSON commands go to its
// stdin, the JSON lines it prints come back as objects. Every wait has a time-out, and the
// process is always ended with the object.

#include <sys/types.h>

#include <boost/json/object.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"

namespace interop {

class NodePeer {
 public:
  using Match = std::function<bool(const boost::json::object&)>;

  // Starts `node <script> <args...>` in the peers' folder. An error when node or the npm
  // packages are missing (scripts/install-node-peers installs them) or the spawn fails.
  static ludo::Result<std::unique_ptr<NodePeer>> start(const std::string& script,
                                                       const std::vector<std::string>& args);
  // Closes its stdin (the scripts exit on that), then kills it if it is still there.
  ~NodePeer();
  NodePeer(const NodePeer&) = delete;
  NodePeer& operator=(const NodePeer&) = delete;

  // Writes one command line.
  void send(const boost::json::object& command);

  // Takes the first line not taken yet that `match` accepts, waiting up to `timeout` for it.
  std::optional<boost::json::object> wait_for(const Match& match, std::chrono::milliseconds timeout);
  // The same for a line whose "event" is `event`.
  std::optional<boost::json::object> wait_event(std::string_view event,
                                                std::chrono::milliseconds timeout);
  // Reads what the peer has printed so far, without waiting.
  void poll();
  // Every line printed so far (taken or not) that `match` accepts.
  std::vector<boost::json::object> seen(const Match& match) const;

  // The port a server script printed in its "listening" line (waits for it).
  std::optional<unsigned> wait_listening(std::chrono::milliseconds timeout);

 private:
  NodePeer(pid_t pid, int to_child, int from_child);
  // Reads for at most `timeout`; false when nothing more can come (the peer closed its stdout).
  bool read_some(std::chrono::milliseconds timeout);
  void add_line(std::string_view line);

  pid_t pid_;
  int to_child_;
  int from_child_;
  bool eof_ = false;
  std::string partial_;
  std::vector<boost::json::object> history_;
  std::deque<boost::json::object> untaken_;
};

// Text of `key` in `object`, or "" when it is not a string.
std::string text_of(const boost::json::object& object, std::string_view key);

}  // namespace interop
