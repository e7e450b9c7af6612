#pragma once
// What a Connection needs from the namespace socket behind it; implemented by NamespaceSocket.
// Every call is safe from any thread.

#include <string>

namespace transport::socketio::detail {

class ConnectionLink {
 public:
  virtual ~ConnectionLink() = default;

  // Queues one encoded frame; false when the socket is closed or the queue overflowed.
  virtual bool send_frame(std::string frame) = 0;
  // Sends the Socket.IO disconnect of the namespace and ends the socket.
  virtual void disconnect_by_server(std::string reason) = 0;
  virtual bool is_open() const = 0;
};

}  // namespace transport::socketio::detail
