#pragma once
// A Socket.IO 4 server (Engine.IO 4, Socket.IO protocol 5) as official clients speak it: HTTP
// long-polling with the upgrade to WebSocket, or a WebSocket from the start; the namespaces of
// its settings; binary attachments read; CORS for the origins its settings allow. An HTTP hook
// takes the service's other routes. Clients connect to http://host:port/socket.io/?EIO=4&... .
// Threads, sockets and timers stay behind this interface; nothing of Asio shows here.

#include <cstdint>
#include <memory>
#include <string>

#include "common/Result.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/Strand.h"

namespace transport::socketio {

class Server {
 public:
  // `handler` must outlive the server (it is never called after stop() returns).
  Server(ServerConfig config, Handler& handler);
  ~Server();  // stop()s
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Requests that are not Socket.IO traffic (/healthz, /metrics, ...) go to `hook`; without
  // one they get 404. Call before start().
  void set_http_handler(HttpHandler hook);

  // Binds and starts the threads. The bound port (the OS's choice when the port is 0), or why
  // not: a bad setting, an address that does not resolve, a port already in use, a second start.
  ludo::Result<std::uint16_t> start();

  // Stops accepting, closes every connection with "server shutting down" (the Handler hears
  // each), waits up to shutdown_grace for the close handshakes, then joins the threads.
  // Idempotent. Never call it from a Handler or a strand job.
  void stop();

  // A new strand on the server's threads (round-robin). Jobs posted before start() run once
  // it has started; after stop() they are dropped.
  Strand make_strand();

  // The counters as Prometheus text, for a /metrics route.
  std::string metrics_text() const;
  Metrics::Snapshot metrics() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace transport::socketio
