/*
 * Keeps a running byte total beside the events, and nothing is ever removed, so a full cache stays
 * full.
 */
#include "rooms/EventCache.h"

#include <fmt/format.h>

#include <cassert>

namespace rooms {

Result<void> EventCache::room_for(std::size_t bytes) const {
  if (events_.size() >= max_events_) {
    return Failure{Reason::cache_full, fmt::format("the room's cache holds its most events ({})", max_events_)};
  }
  // Filling up exactly is allowed: with 60 of 100 bytes held, 40 fit and 41 do not.
  if (bytes_ + bytes > max_bytes_) {
    return Failure{Reason::cache_full, fmt::format("the room's cache holds {} of at most {} bytes; the event takes {}",
                                                   bytes_, max_bytes_, bytes)};
  }
  return {};
}

void EventCache::append(CachedEvent event) {
  assert(room_for(event.bytes).ok());
  bytes_ += event.bytes;
  events_.push_back(std::move(event));
}

}  // namespace rooms
