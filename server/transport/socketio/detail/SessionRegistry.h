#pragma once
// The live WebSocket sessions of one server, so stop() can close them all and wait for them.
// Bounded by the connection limit. Thread-safe.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace transport::socketio::detail {

class WebSocketSession;

class SessionRegistry {
 public:
  explicit SessionRegistry(std::size_t capacity);

  // Adds a session; false when the registry is full or closed (the server is stopping).
  bool add(std::uint64_t id, std::weak_ptr<WebSocketSession> session);
  void remove(std::uint64_t id);
  bool full() const;

  // Refuses later adds and returns the sessions still alive.
  std::vector<std::shared_ptr<WebSocketSession>> close();
  // Waits until every session has been removed or `timeout` passed; true when empty.
  bool wait_empty(std::chrono::milliseconds timeout);

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable emptied_;
  std::unordered_map<std::uint64_t, std::weak_ptr<WebSocketSession>> sessions_;
  bool closed_ = false;
};

}  // namespace transport::socketio::detail
