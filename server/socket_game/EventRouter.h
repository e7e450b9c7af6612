#pragma once
// Routes each Socket.IO event of the game server to the module that handles it. Modules register
// their events once at start-up; dispatch only reads the table, so it is safe from every thread.

#include <boost/json/object.hpp>
#include <functional>
#include <string>
#include <unordered_map>

#include "server/transport/socketio/Connection.h"

namespace socket_game {

// One received event: its connection and its single object argument.
using EventHandler =
    std::function<void(const transport::socketio::ConnectionPtr& conn, const boost::json::object& data)>;

class EventRouter {
 public:
  // Registers the handler of `event`. Registering an event twice is a wiring fault and aborts.
  void on(const std::string& event, EventHandler handler);

  // Calls the handler of `event`; false when no module handles it.
  bool dispatch(const transport::socketio::ConnectionPtr& conn, const std::string& event,
                const boost::json::object& data) const;

  bool handles(const std::string& event) const { return handlers_.contains(event); }

 private:
  std::unordered_map<std::string, EventHandler> handlers_;
};

}  // namespace socket_game
