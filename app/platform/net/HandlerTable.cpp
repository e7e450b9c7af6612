/*
 * Keeps callbacks per event name in a map of lists and runs them with the event's data. One mutex
 * guards the map, the ids and the removed flags, but it is let go before a handler is called.
 * dispatch() works on a copied list, and remove() and close() reach such copies through the flag
 * in the shared Entry.
 */
#include "app/platform/net/HandlerTable.h"

#include <algorithm>
#include <utility>

namespace net {

HandlerTable::HandlerId HandlerTable::add(const std::string& event, Handler handler) {
  std::lock_guard lock(mutex_);
  if (closed_ || !handler) return 0;
  const HandlerId id = next_id_++;
  entries_[event].push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
  return id;
}

void HandlerTable::remove(const std::string& event, HandlerId id) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(event);
  if (found == entries_.end()) return;
  auto& list = found->second;
  const auto entry = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
  if (entry == list.end()) return;
  (*entry)->removed = true;
  list.erase(entry);
  // An event's empty list goes too, so the map holds only events that have handlers.
  if (list.empty()) entries_.erase(found);
}

void HandlerTable::dispatch(const std::string& event, const boost::json::object& data) {
  std::vector<std::shared_ptr<Entry>> snapshot;
  {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(event);
    if (found == entries_.end()) return;
    // The copied pointers keep the entries alive while remove() or close() erases them from the
    // map.
    snapshot = found->second;
  }
  for (const auto& entry : snapshot) {
    {
      std::lock_guard lock(mutex_);
      if (entry->removed) continue;
    }
    // Called without the lock, so a handler may add and remove handlers.
    entry->handler(event, data);
  }
}

void HandlerTable::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (auto& [event, list] : entries_) {
    for (auto& entry : list) entry->removed = true;
  }
  entries_.clear();
}

std::size_t HandlerTable::count(const std::string& event) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(event);
  return found == entries_.end() ? 0 : found->second.size();
}

}  // namespace net
