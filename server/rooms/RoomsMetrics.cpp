/*
 * Counts what the room and chat service does and writes the totals as Prometheus text. Connections
 * and hubs update separate atomics from their own threads, and render() reads them one after
 * another, so a scrape is not one consistent snapshot. Refusals are kept in an array whose slots
 * follow the order of the protocol's code list.
 */
#include "server/rooms/RoomsMetrics.h"

#include <fmt/format.h>

#include <algorithm>

namespace rooms_server {
namespace {

// The slot of `code` in kAll; a code not in the list gives kAll.size(), one past the last slot,
// which callers must test for.
std::size_t code_index(std::string_view code) {
  const auto& all = protocol::rooms::code::kAll;
  return static_cast<std::size_t>(std::find(all.begin(), all.end(), code) - all.begin());
}

void append_metric(std::string& out, std::string_view name, std::string_view type, std::string_view help,
                   std::uint64_t value) {
  out += fmt::format("# HELP {0} {1}\n# TYPE {0} {2}\n{0} {3}\n", name, help, type, value);
}

}  // namespace

void RoomsMetrics::refused(std::string_view code) {
  const std::size_t index = code_index(code);
  // A code outside the list is dropped rather than written past the array.
  if (index < refusals_.size()) ++refusals_[index];
}

void RoomsMetrics::set_rooms(std::size_t rooms, std::size_t members) {
  rooms_ = rooms;
  members_ = members;
}

std::uint64_t RoomsMetrics::refusals(std::string_view code) const {
  const std::size_t index = code_index(code);
  return index < refusals_.size() ? refusals_[index].load() : 0;
}

std::string RoomsMetrics::render() const {
  std::string out;
  // The count is signed, so it is held at 0 or above: -1 cast to unsigned would show as
  // 18446744073709551615.
  append_metric(out, "rooms_clients", "gauge", "Open connections of the room and chat services.",
                static_cast<std::uint64_t>(std::max<std::int64_t>(clients_, 0)));
  append_metric(out, "rooms_rooms", "gauge", "Rooms held now.", rooms_);
  append_metric(out, "rooms_members", "gauge", "Users active in a room now.", members_);
  append_metric(out, "rooms_chat_users", "gauge", "Users signed in to chat now.", chat_users_);
  append_metric(out, "rooms_messages_in_total", "counter", "Messages received from clients.", messages_in_);
  append_metric(out, "rooms_messages_out_total", "counter", "Messages sent to clients.", messages_out_);
  append_metric(out, "rooms_events_in_total", "counter", "Room events raised by members.", events_in_);
  append_metric(out, "rooms_events_out_total", "counter", "Room events delivered to members, live or from a cache.",
                events_out_);
  out +=
      "# HELP rooms_refusals_total Requests and connections refused, by reason.\n"
      "# TYPE rooms_refusals_total counter\n";
  // Every reason gets a line, also at 0, so its series exists before the first refusal. Doubled
  // braces print as single ones.
  for (std::size_t i = 0; i < refusals_.size(); ++i) {
    out +=
        fmt::format("rooms_refusals_total{{reason=\"{}\"}} {}\n", protocol::rooms::code::kAll[i], refusals_[i].load());
  }
  return out;
}

}  // namespace rooms_server
