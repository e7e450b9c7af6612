#pragma once
// The server's side of one namespace socket, behind its Connection. Frames the Handler emits go to
// the session's outbox once the namespace connect has been accepted; those emitted while
// on_connect runs wait here and follow the CONNECT answer, or go nowhere when the connect is
// refused. What waits is bounded like the outbox.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/transport/socketio/SendQueue.h"
#include "server/transport/socketio/SessionPort.h"
#include "server/transport/socketio/detail/ConnectionLink.h"

namespace transport::socketio {

class NamespaceSocket final : public detail::ConnectionLink {
 public:
  NamespaceSocket(std::string socket_id, std::weak_ptr<SessionPort> port, SendQueue::Limits limits);

  // The Connection's calls, from any thread.
  bool send_frame(std::string frame) override;
  void disconnect_by_server(std::string reason) override;
  bool is_open() const override { return state_.load(std::memory_order_acquire) == State::open; }

  // On the session's strand. The connect was accepted: `push` takes `connect_answer`, then every
  // frame held, before any frame sent later. False when the frames held passed the bound (the
  // session closes for a queue overflow).
  bool open(std::string connect_answer, const std::function<void(std::string)>& push);
  // Refused or ended: what is held is dropped, later sends are refused.
  void close();

 private:
  enum class State { connecting, opening, open, closed };

  const std::string socket_id_;
  const std::weak_ptr<SessionPort> port_;
  const SendQueue::Limits limits_;
  std::atomic<State> state_{State::connecting};
  std::mutex mutex_;
  std::vector<std::string> held_;
  std::size_t held_bytes_ = 0;
  bool overflowed_ = false;
};

}  // namespace transport::socketio
