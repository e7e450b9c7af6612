#pragma once
// One JSON WebSocket to the room or chat service, on an IoThread: connect, text frames in
// order, one write in flight, a clean close. Every event reaches `deliver` (the frame loop) as
// one job, tagged with the connection it belongs to, so the owner drops those of a connection it
// has replaced. Nothing reaches the owner after this is destroyed. Nothing of Asio shows here.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/net/IoThread.h"
#include "app/platform/net/WsUrl.h"
#include "app/platform/services/SocketIo.h"

namespace net {

class JsonSocket {
 public:
  using ConnectionId = std::uint64_t;
  struct Events {
    std::function<void(ConnectionId)> opened;
    std::function<void(ConnectionId, std::string frame)> frame;
    // Once per connection, whatever ended it (a refused connect too).
    std::function<void(ConnectionId, const std::string& why)> closed;
  };
  struct Options {
    std::chrono::milliseconds connect_timeout{5'000};
    std::size_t max_frame_bytes = 1'000'000;
    std::size_t max_queued_frames = 4096;
  };

  // `io` empty: a thread of its own.
  JsonSocket(std::shared_ptr<IoThread> io, services::Deliver deliver, Events events, Options options);
  ~JsonSocket();
  JsonSocket(const JsonSocket&) = delete;
  JsonSocket& operator=(const JsonSocket&) = delete;

  // Opens a new connection, dropping the one before; its id.
  ConnectionId open(const WsUrl& url);
  // Queues a frame on the current connection; dropped (logged) while it is not open.
  void send(std::string frame);
  // Closes the current connection cleanly; its closed event follows.
  void close();

 private:
  class Connection;
  struct Sink;
  std::shared_ptr<IoThread> io_;  // first: the connections' work outlives this on it
  std::shared_ptr<Sink> sink_;
  const Options options_;
  std::shared_ptr<Connection> current_;
  ConnectionId next_id_ = 0;
};

}  // namespace net
