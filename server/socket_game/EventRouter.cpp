/*
 * Keeps a table from event name to handler and calls the handler found there.
 */
#include "server/socket_game/EventRouter.h"

#include <cstdio>
#include <cstdlib>

namespace socket_game {

void EventRouter::on(const std::string& event, EventHandler handler) {
  // emplace leaves an existing entry alone and reports false, so a second handler never silently
  // replaces the first.
  if (!handlers_.emplace(event, std::move(handler)).second) {
    std::fprintf(stderr, "event %s registered twice\n", event.c_str());
    std::abort();
  }
}

bool EventRouter::dispatch(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                           const boost::json::object& data) const {
  const auto found = handlers_.find(event);
  if (found == handlers_.end()) return false;
  found->second(conn, data);
  return true;
}

}  // namespace socket_game
