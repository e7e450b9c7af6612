/*
 * Checks the ping times of a server's handshake and adds them up to the longest silence the client
 * accepts.
 */
#include "app/platform/net/Heartbeat.h"

#include <fmt/format.h>

namespace net {

std::optional<std::string> heartbeat_refusal(const ludo::sio::Handshake& handshake, const HeartbeatRange& range) {
  for (const auto& [name, value] : {std::pair{"ping interval", handshake.ping_interval},
                                    std::pair{"ping time-out", handshake.ping_timeout}}) {
    // Both bounds are allowed: with the default range, 1000 and 300000 ms pass and 999 is refused.
    // The interval is checked first.
    if (value < range.shortest || value > range.longest) {
      return fmt::format("the server's {} of {} ms is outside {} to {} ms", name, value.count(), range.shortest.count(),
                         range.longest.count());
    }
  }
  return std::nullopt;
}

std::chrono::milliseconds silence_limit(const ludo::sio::Handshake& handshake) {
  return handshake.ping_interval + handshake.ping_timeout;
}

}  // namespace net
