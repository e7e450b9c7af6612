#pragma once
// What a Connection needs from the session behind it; implemented by WebSocketSession. Every
// call is safe from any thread.

#include <string>

namespace transport::socketio::detail {

class ConnectionLink {
 public:
  virtual ~ConnectionLink() = default;

  // Queues one encoded frame; false when the session is closing or the queue overflowed.
  virtual bool send_frame(std::string frame) = 0;
  // Sends the Socket.IO disconnect and closes once the queue has drained.
  virtual void disconnect_by_server(std::string reason) = 0;
  virtual bool is_open() const = 0;
};

}  // namespace transport::socketio::detail
