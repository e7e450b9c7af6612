#pragma once
// A transport::socketio::Handler for tests: records every call, reacts through rules the test sets, and
// notes when two calls for one connection ever overlapped. Waits have time-outs.

#include <boost/json/array.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/transport/socketio/Handler.h"

namespace interop {

class RecordingHandler : public transport::socketio::Handler {
 public:
  struct Event {
    transport::socketio::ConnectionPtr conn;
    std::string name;
    boost::json::array args;
    std::optional<std::uint64_t> ack_id;
    std::vector<std::string> attachments;  // of a binary event
  };
  struct Disconnect {
    transport::socketio::ConnectionPtr conn;
    std::string reason;
  };
  using ConnectRule = std::function<std::optional<std::string>(const transport::socketio::ConnectionPtr&)>;
  using EventRule = std::function<void(const Event&)>;

  // Set before the server starts. Without rules every connect is accepted and events are
  // only recorded.
  void set_connect_rule(ConnectRule rule) { connect_rule_ = std::move(rule); }
  void set_event_rule(EventRule rule) { event_rule_ = std::move(rule); }

  std::optional<std::string> on_connect(const transport::socketio::ConnectionPtr& conn) override;
  void on_event(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                boost::json::array args, std::optional<std::uint64_t> ack_id) override;
  void on_binary_event(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                       boost::json::array args, std::vector<std::string> attachments,
                       std::optional<std::uint64_t> ack_id) override;
  void on_disconnect(const transport::socketio::ConnectionPtr& conn, const std::string& reason) override;

  // The index-th connection handed to on_connect (accepted or not), or null after `timeout`.
  transport::socketio::ConnectionPtr wait_connection(std::size_t index, std::chrono::milliseconds timeout);
  // The first event named `name`.
  std::optional<Event> wait_event(const std::string& name, std::chrono::milliseconds timeout);
  // The first disconnect.
  std::optional<Disconnect> wait_disconnect(std::chrono::milliseconds timeout);
  // Waits until `count` events have arrived; false on time-out.
  bool wait_event_count(std::size_t count, std::chrono::milliseconds timeout);
  bool wait_disconnect_count(std::size_t count, std::chrono::milliseconds timeout);

  std::vector<Event> events() const;
  std::vector<Disconnect> disconnects() const;
  // True when two calls for the same connection ran at the same time.
  bool overlapped() const;

 private:
  // Counts a call for `id` in and out; notes overlaps.
  void enter(std::uint64_t id);
  void leave(std::uint64_t id);
  void record(Event event);
  template <class Predicate>
  bool wait(std::chrono::milliseconds timeout, Predicate predicate);

  ConnectRule connect_rule_;
  EventRule event_rule_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<transport::socketio::ConnectionPtr> connections_;
  std::vector<Event> events_;
  std::vector<Disconnect> disconnects_;
  std::map<std::uint64_t, int> active_;
  bool overlapped_ = false;
};

}  // namespace interop
