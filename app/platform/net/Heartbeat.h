#pragma once
// How long the client waits for a sign of life from the server. The server's open handshake names
// its ping interval and time-out; values outside the range the client takes are refused rather
// than trusted, so a hostile or broken server can neither overflow the sum nor make every
// connection drop at once.

#include <chrono>
#include <optional>
#include <string>

#include "common/socketio/Handshake.h"

namespace net {

struct HeartbeatRange {
  std::chrono::milliseconds shortest{1'000};
  std::chrono::milliseconds longest{300'000};
};

// Why the handshake's ping interval or time-out is outside `range`, or nothing when both are in.
std::optional<std::string> heartbeat_refusal(const ludo::sio::Handshake& handshake, const HeartbeatRange& range);

// Nothing heard for the interval and the time-out together means the server is gone; only for a
// handshake heartbeat_refusal took.
std::chrono::milliseconds silence_limit(const ludo::sio::Handshake& handshake);

}  // namespace net
