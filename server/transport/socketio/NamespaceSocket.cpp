/*
 * Orders a socket's outgoing frames around its CONNECT answer. Until the socket is open,
 * send_frame() parks frames in held_ under the mutex; open() pushes the answer and drains them in
 * rounds, and later frames go straight to the port.
 */
#include "server/transport/socketio/NamespaceSocket.h"

#include <utility>

namespace transport::socketio {

NamespaceSocket::NamespaceSocket(std::string socket_id, std::weak_ptr<SessionPort> port,
                                 SendQueue::Limits limits)
    : socket_id_(std::move(socket_id)), port_(std::move(port)), limits_(limits) {}

bool NamespaceSocket::send_frame(std::string frame) {
  // An open socket skips the mutex; otherwise the state is read again under it, since open() or
  // close() may have run in between.
  if (!is_open()) {
    std::lock_guard lock(mutex_);
    const State state = state_.load(std::memory_order_acquire);
    if (state == State::closed || overflowed_) return false;
    if (state != State::open) {
      // Reaching a limit exactly is allowed: with max_frames 2, the third held frame overflows.
      if (held_.size() + 1 > limits_.max_frames || held_bytes_ + frame.size() > limits_.max_bytes) {
        // The flag stays set, so later held sends fail and open() returns false.
        overflowed_ = true;
        held_.clear();
        return false;
      }
      held_bytes_ += frame.size();
      held_.push_back(std::move(frame));
      return true;
    }
  }
  const auto port = port_.lock();
  return port && port->send_frame(std::move(frame));
}

void NamespaceSocket::disconnect_by_server(std::string reason) {
  if (const auto port = port_.lock()) port->disconnect_socket(socket_id_, std::move(reason));
}

bool NamespaceSocket::open(std::string connect_answer, const std::function<void(std::string)>& push) {
  std::vector<std::string> batch;
  {
    std::lock_guard lock(mutex_);
    if (overflowed_) return false;
    // While opening, other threads' frames still go to held_, so they cannot overtake the answer
    // or the batch.
    state_.store(State::opening, std::memory_order_release);
    batch.swap(held_);
    held_bytes_ = 0;
  }
  push(std::move(connect_answer));
  // Pushed outside the lock (a push may end the session, which closes this socket); frames held
  // meanwhile follow in the next round, and the socket opens once a round finds none.
  for (;;) {
    for (auto& frame : batch) push(std::move(frame));
    batch.clear();
    std::lock_guard lock(mutex_);
    if (overflowed_) return false;
    // Closed during a push: this is no overflow, so the caller must not close the session for one.
    if (state_.load(std::memory_order_acquire) == State::closed) return true;
    if (held_.empty()) {
      // Set under the lock that found held_ empty, so no frame can be left behind in it.
      state_.store(State::open, std::memory_order_release);
      return true;
    }
    batch.swap(held_);
    held_bytes_ = 0;
  }
}

void NamespaceSocket::close() {
  std::lock_guard lock(mutex_);
  state_.store(State::closed, std::memory_order_release);
  held_.clear();
  held_bytes_ = 0;
}

}  // namespace transport::socketio
