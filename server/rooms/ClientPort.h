#pragma once
// What a hub sees of one client connection: it queues frames to it and may close it. A
// connection's own thread does the writing, so these may be called from the hub's strand.

#include <memory>
#include <string>

namespace rooms_server {

class ClientPort {
 public:
  virtual ~ClientPort() = default;
  // Queues one frame.
  virtual void send(std::string frame) = 0;
  // Queues a last frame and closes the connection once it is written.
  virtual void close_with(std::string frame) = 0;
};

using PortPtr = std::shared_ptr<ClientPort>;

}  // namespace rooms_server
