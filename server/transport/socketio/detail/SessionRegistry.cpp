/*
 * Keeps the sessions in a map behind one mutex, which every method takes, and signals a condition
 * variable when remove() takes out the last one, so that wait_empty() can return.
 */
#include "server/transport/socketio/detail/SessionRegistry.h"

#include <utility>

namespace transport::socketio::detail {

SessionRegistry::SessionRegistry(std::size_t capacity) : capacity_(capacity) {}

bool SessionRegistry::add(const std::string& sid, std::shared_ptr<SessionHost> session) {
  std::lock_guard lock(mutex_);
  if (closed_ || sessions_.size() >= capacity_) return false;
  // emplace() leaves an existing entry alone, so a duplicate sid also gives false and the first
  // session stays.
  return sessions_.emplace(sid, std::move(session)).second;
}

void SessionRegistry::remove(const std::string& sid) {
  std::lock_guard lock(mutex_);
  if (sessions_.erase(sid) > 0 && sessions_.empty()) emptied_.notify_all();
}

std::shared_ptr<SessionHost> SessionRegistry::find(const std::string& sid) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sid);
  return found == sessions_.end() ? nullptr : found->second;
}

bool SessionRegistry::full() const {
  std::lock_guard lock(mutex_);
  return sessions_.size() >= capacity_;
}

std::vector<std::shared_ptr<SessionHost>> SessionRegistry::close() {
  std::lock_guard lock(mutex_);
  // Set under the same lock as the copy below, so a concurrent add() is either in the returned
  // list or refused.
  closed_ = true;
  std::vector<std::shared_ptr<SessionHost>> alive;
  alive.reserve(sessions_.size());
  for (const auto& [sid, session] : sessions_) alive.push_back(session);
  return alive;
}

bool SessionRegistry::wait_empty(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The condition is tested before waiting, so an empty registry gives true at once.
  return emptied_.wait_for(lock, timeout, [this] { return sessions_.empty(); });
}

void SessionRegistry::clear() {
  std::unordered_map<std::string, std::shared_ptr<SessionHost>> leftover;
  {
    std::lock_guard lock(mutex_);
    leftover.swap(sessions_);
  }
  // Released outside the lock: a session's end may remove itself.
}

}  // namespace transport::socketio::detail
