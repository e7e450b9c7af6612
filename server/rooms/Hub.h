#pragma once
// One service behind the connections of its path: the room service or the chat service. Every
// call runs on the hub's one strand, so a hub holds its state without locks. A connection reaches
// it only after its sign-in was checked.

#include <string>

#include "protocol/rooms/Wire.h"
#include "server/rooms/ClientPort.h"

namespace rooms_server {

class Hub {
 public:
  virtual ~Hub() = default;
  // `port` signed in as `user`; a connection of that user before it is replaced.
  virtual void signed_in(const std::string& user, const PortPtr& port) = 0;
  // A request of a signed-in connection (not authenticate).
  virtual void request(const PortPtr& port, const protocol::rooms::Message& message) = 0;
  // The connection closed.
  virtual void gone(const PortPtr& port) = 0;
  // Tells every client the service stops and closes it.
  virtual void shut_down() = 0;
};

}  // namespace rooms_server
