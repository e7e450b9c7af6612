#pragma once
// The live sessions of one server by their sid: how a polling request or an upgrade finds its
// session, and how stop() closes them all and waits for them. Bounded by the connection limit.
// Thread-safe.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace transport::socketio::detail {

class SessionHost;

class SessionRegistry {
 public:
  explicit SessionRegistry(std::size_t capacity);

  // Adds a session; false when the registry is full or closed (the server is stopping).
  bool add(const std::string& sid, std::shared_ptr<SessionHost> session);
  void remove(const std::string& sid);
  // The session of `sid`, or null.
  std::shared_ptr<SessionHost> find(const std::string& sid) const;
  bool full() const;

  // Refuses later adds and returns the sessions still registered.
  std::vector<std::shared_ptr<SessionHost>> close();
  // Waits until every session has been removed or `timeout` passed; true when empty.
  bool wait_empty(std::chrono::milliseconds timeout);
  // Forgets the sessions that did not finish in time, so nothing holds them past the server.
  void clear();

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable emptied_;
  std::unordered_map<std::string, std::shared_ptr<SessionHost>> sessions_;
  bool closed_ = false;
};

}  // namespace transport::socketio::detail
