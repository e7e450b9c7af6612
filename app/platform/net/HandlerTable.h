#pragma once
// The event handlers of a Socket.IO client, called on the frame loop. Several handlers per
// event, called in registration order; removal by id. Beast-free, so the rules are testable
// without a connection.

#include <boost/json/object.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/platform/services/SocketIo.h"

namespace net {

class HandlerTable {
 public:
  using Handler = services::SocketIo::Handler;
  using HandlerId = services::SocketIo::HandlerId;

  // Registers `handler` for `event`; the id (never 0) removes it again. Nothing is registered
  // (and 0 comes back) once the table is closed.
  HandlerId add(const std::string& event, Handler handler);
  // Removes one handler; an unknown id or event changes nothing.
  void remove(const std::string& event, HandlerId id);

  // Calls the handlers of `event` with `data`. A handler removed while this runs (by an earlier
  // one) is not called; one added while this runs waits for the next event.
  void dispatch(const std::string& event, const boost::json::object& data);

  // Removes every handler and refuses new ones: the owner is going away.
  void close();
  std::size_t count(const std::string& event) const;

 private:
  struct Entry {
    HandlerId id = 0;
    Handler handler;
    bool removed = false;
  };

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> entries_;
  HandlerId next_id_ = 1;
  bool closed_ = false;
};

}  // namespace net
