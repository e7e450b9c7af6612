/*
 * Logs the connections, events and disconnects that a server reports, for tests to wait on. Each
 * callback counts itself in by connection id, stores its entry under mutex_, wakes the waiters
 * through changed_ and counts itself out; a second call for the same id in between sets
 * overlapped_. The log vectors only grow, so an entry a wait has seen is still there when the lock
 * is taken again to copy it.
 */
#include "tests/interop/RecordingHandler.h"

#include <algorithm>

namespace interop {

using transport::socketio::ConnectionPtr;

std::optional<std::string> RecordingHandler::on_connect(const ConnectionPtr& conn) {
  enter(conn->id());
  {
    std::lock_guard lock(mutex_);
    // Stored before the rule runs, so wait_connection can return while a rule is still deciding,
    // and also finds refused connections.
    connections_.push_back(conn);
  }
  changed_.notify_all();
  // The rule runs without the lock, because mutex_ is not recursive and a rule may call this
  // handler's own getters.
  auto verdict = connect_rule_ ? connect_rule_(conn) : std::nullopt;
  leave(conn->id());
  return verdict;
}

void RecordingHandler::on_event(const ConnectionPtr& conn, const std::string& event,
                                boost::json::array args, std::optional<std::uint64_t> ack_id) {
  record({conn, event, std::move(args), ack_id, {}});
}

void RecordingHandler::on_binary_event(const ConnectionPtr& conn, const std::string& event,
                                       boost::json::array args, std::vector<std::string> attachments,
                                       std::optional<std::uint64_t> ack_id) {
  record({conn, event, std::move(args), ack_id, std::move(attachments)});
}

void RecordingHandler::record(Event event) {
  // The id is read up front because event is moved into the log before leave needs it.
  const std::uint64_t id = event.conn->id();
  enter(id);
  // Here the rule runs before the entry is stored, so once a wait sees an event its rule has
  // finished. A rule that waits for its own event would time out.
  if (event_rule_) event_rule_(event);
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  changed_.notify_all();
  leave(id);
}

void RecordingHandler::on_disconnect(const ConnectionPtr& conn, const std::string& reason) {
  enter(conn->id());
  {
    std::lock_guard lock(mutex_);
    disconnects_.push_back({conn, reason});
  }
  changed_.notify_all();
  leave(conn->id());
}

void RecordingHandler::enter(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  // A new id starts at 0, so a lone call makes it 1; a second one before leave makes it 2 and sets
  // the flag, which is never cleared.
  if (++active_[id] > 1) overlapped_ = true;
}

void RecordingHandler::leave(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  --active_[id];
}

template <class Predicate>
bool RecordingHandler::wait(std::chrono::milliseconds timeout, Predicate predicate) {
  std::unique_lock lock(mutex_);
  // The predicate is checked under the lock before any sleep, so entries that arrived earlier
  // satisfy the wait at once.
  return changed_.wait_for(lock, timeout, predicate);
}

ConnectionPtr RecordingHandler::wait_connection(std::size_t index, std::chrono::milliseconds timeout) {
  // The index counts from 0: index 1 needs two connections.
  if (!wait(timeout, [&] { return connections_.size() > index; })) return nullptr;
  std::lock_guard lock(mutex_);
  return connections_[index];
}

std::optional<RecordingHandler::Event> RecordingHandler::wait_event(const std::string& name,
                                                                    std::chrono::milliseconds timeout) {
  const auto named = [&](const Event& e) { return e.name == name; };
  if (!wait(timeout, [&] { return std::any_of(events_.begin(), events_.end(), named); })) {
    return std::nullopt;
  }
  std::lock_guard lock(mutex_);
  // Entries are not consumed, so repeated waits for one name return the same first event.
  return *std::find_if(events_.begin(), events_.end(), named);
}

std::optional<RecordingHandler::Disconnect> RecordingHandler::wait_disconnect(
    std::chrono::milliseconds timeout) {
  if (!wait(timeout, [&] { return !disconnects_.empty(); })) return std::nullopt;
  std::lock_guard lock(mutex_);
  return disconnects_.front();
}

bool RecordingHandler::wait_event_count(std::size_t count, std::chrono::milliseconds timeout) {
  // The count is the total since construction: after three events, pass 4 to wait for one more.
  return wait(timeout, [&] { return events_.size() >= count; });
}

bool RecordingHandler::wait_disconnect_count(std::size_t count, std::chrono::milliseconds timeout) {
  return wait(timeout, [&] { return disconnects_.size() >= count; });
}

std::vector<RecordingHandler::Event> RecordingHandler::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<RecordingHandler::Disconnect> RecordingHandler::disconnects() const {
  std::lock_guard lock(mutex_);
  return disconnects_;
}

bool RecordingHandler::overlapped() const {
  std::lock_guard lock(mutex_);
  return overlapped_;
}

}  // namespace interop
