#pragma once
// A room's global event cache: the events raised with the room option, kept in the order they
// came and replayed to every member who joins or rejoins later. Bounded in count and bytes.

#include <boost/json/value.hpp>
#include <cstddef>
#include <vector>

#include "rooms/Failure.h"

namespace rooms {

// Where a raised event goes besides the other members present now.
enum class Caching {
  none,  // nowhere: nothing is kept
  room,  // into the room's cache, for later joiners too
};

struct RaisedEvent {
  int code = 0;
  boost::json::value content;
  Caching caching = Caching::none;
};

struct CachedEvent {
  int code = 0;
  boost::json::value content;
  int sender_actor = 0;
  std::size_t bytes = 0;  // the content's encoded size
};

class EventCache {
 public:
  EventCache(std::size_t max_events, std::size_t max_bytes) : max_events_(max_events), max_bytes_(max_bytes) {}

  // Whether an event of `bytes` fits; `cache_full` naming the bound it would pass otherwise.
  Result<void> room_for(std::size_t bytes) const;
  // Appends an event that room_for() let in.
  void append(CachedEvent event);

  const std::vector<CachedEvent>& events() const { return events_; }

 private:
  std::size_t max_events_;
  std::size_t max_bytes_;
  std::size_t bytes_ = 0;
  std::vector<CachedEvent> events_;
};

}  // namespace rooms
