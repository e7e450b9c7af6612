#pragma once
// What the namespace sockets of one session reach from the Handler's threads: the session's
// outbox and its strand. Implemented by the Asio session; by a direct stand-in in tests. Every
// call is safe from any thread.

#include <string>

namespace transport::socketio {

class SessionPort {
 public:
  virtual ~SessionPort() = default;

  // Queues one encoded frame in the session's outbox and starts its writer when idle; false when
  // the outbox is closed or overflowed (which closes the session).
  virtual bool send_frame(std::string frame) = 0;
  // Runs EngineSession::disconnect_socket on the session's strand.
  virtual void disconnect_socket(std::string socket_id, std::string reason) = 0;
};

}  // namespace transport::socketio
