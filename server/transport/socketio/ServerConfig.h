#pragma once
// Settings of one Socket.IO server. Every limit bounds what one client can cost us.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/socketio/DecodeLimits.h"

namespace transport::socketio {

struct ServerConfig {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0: the OS picks one, Server::start() returns it
  unsigned threads = 1;    // one io_context per thread

  // Sent in the open packet and enforced: a ping every interval, a pong within the time-out.
  std::chrono::milliseconds ping_interval{25'000};
  std::chrono::milliseconds ping_timeout{20'000};

  // The namespaces clients may connect to; any other gets a CONNECT_ERROR.
  std::vector<std::string> namespaces{"/"};
  // Origins a browser page may call the polling transport from, as "scheme://host[:port]"; "*"
  // allows every origin. Empty: same-origin only (no CORS headers, and a request or WebSocket
  // upgrade that a browser sends from another origin is refused).
  std::vector<std::string> allowed_origins;

  // Largest WebSocket message and polling body accepted (the open packet's maxPayload); a
  // bigger one closes the session.
  std::size_t max_frame_bytes = 1'000'000;
  // Reading an HTTP request, the WebSocket upgrade, and the first namespace connect after the
  // session opened must each be done within this time.
  std::chrono::milliseconds handshake_timeout{10'000};
  // A WebSocket probing to take over a polling session must send its upgrade within this time.
  std::chrono::milliseconds upgrade_timeout{10'000};
  // After our close frame, the time the peer has to answer it before we cut the TCP connection.
  std::chrono::milliseconds close_grace{1'000};

  // Outgoing frames waiting for a slow client; past either bound the connection is closed.
  std::size_t max_queued_frames = 1024;
  std::size_t max_queued_bytes = 8 * 1024 * 1024;

  // Token bucket over incoming Socket.IO packets; an empty bucket closes with "rate limit".
  double events_per_second = 50;
  double event_burst = 100;

  // Engine.IO sessions open at once, over either transport.
  std::size_t max_connections = 10'000;
  // What one remote address (an IPv6 one by its /64) may hold of that: sessions open at once, and
  // new sessions a second with a burst. Past either, the handshake gets HTTP 429.
  std::size_t max_connections_per_address = 100;
  // TCP connections one address may hold open at once, in any state (a request under way, a
  // WebSocket). One past it is answered 429 at once, without reading its request, and closed:
  // reading would cost the descriptor time this limit saves.
  std::size_t max_sockets_per_address = 200;
  double handshakes_per_second_per_address = 10;
  double handshake_burst_per_address = 20;
  // Body of a plain HTTP request handed to the HTTP hook.
  std::size_t max_http_body_bytes = 64 * 1024;
  // How long stop() waits for connections to finish their close handshake.
  std::chrono::milliseconds shutdown_grace{2'000};

  // The first setting that cannot work, as a readable message; nothing when all are usable.
  std::optional<std::string> invalid_setting() const;
  // The codec's bounds for what clients send.
  ludo::sio::DecodeLimits decode_limits() const;
};

}  // namespace transport::socketio
