#pragma once
// Counters of the room and chat service, updated lock-free from every thread and rendered in
// the Prometheus text format for /metrics.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/rooms/Messages.h"

namespace rooms_server {

class RoomsMetrics {
 public:
  void client_opened() { ++clients_; }
  void client_closed() { --clients_; }
  void message_in() { ++messages_in_; }
  void messages_out(std::size_t frames) { messages_out_ += frames; }
  // A room event raised, and handed to `receivers` members.
  void event_raised() { ++events_in_; }
  void events_delivered(std::size_t receivers) { events_out_ += receivers; }
  // A request or connection refused with one of the protocol's codes.
  void refused(std::string_view code);
  // What the room hub holds after its last step.
  void set_rooms(std::size_t rooms, std::size_t members);
  void set_chat_users(std::size_t users) { chat_users_ = users; }

  std::uint64_t refusals(std::string_view code) const;
  std::int64_t clients() const { return clients_; }
  std::string render() const;

 private:
  std::atomic<std::int64_t> clients_{0};
  std::atomic<std::uint64_t> messages_in_{0};
  std::atomic<std::uint64_t> messages_out_{0};
  std::atomic<std::uint64_t> events_in_{0};
  std::atomic<std::uint64_t> events_out_{0};
  std::atomic<std::uint64_t> rooms_{0};
  std::atomic<std::uint64_t> members_{0};
  std::atomic<std::uint64_t> chat_users_{0};
  std::array<std::atomic<std::uint64_t>, protocol::rooms::code::kAll.size()> refusals_{};
};

}  // namespace rooms_server
