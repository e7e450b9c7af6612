#include "server/transport/socketio/detail/SessionRegistry.h"

#include <utility>

namespace transport::socketio::detail {

SessionRegistry::SessionRegistry(std::size_t capacity) : capacity_(capacity) {}

bool SessionRegistry::add(std::uint64_t id, std::weak_ptr<WebSocketSession> session) {
  std::lock_guard lock(mutex_);
  if (closed_ || sessions_.size() >= capacity_) return false;
  sessions_.emplace(id, std::move(session));
  return true;
}

void SessionRegistry::remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (sessions_.erase(id) > 0 && sessions_.empty()) emptied_.notify_all();
}

bool SessionRegistry::full() const {
  std::lock_guard lock(mutex_);
  return sessions_.size() >= capacity_;
}

std::vector<std::shared_ptr<WebSocketSession>> SessionRegistry::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  std::vector<std::shared_ptr<WebSocketSession>> alive;
  for (const auto& [id, weak] : sessions_) {
    if (auto session = weak.lock()) alive.push_back(std::move(session));
  }
  return alive;
}

bool SessionRegistry::wait_empty(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return emptied_.wait_for(lock, timeout, [this] { return sessions_.empty(); });
}

}  // namespace transport::socketio::detail
