/*
 * Checks the settings before the server starts and derives the codec's limits from them. The
 * checks run in a fixed order and stop at the first problem, so a config with several mistakes
 * reports them one at a time.
 */
#include "server/transport/socketio/ServerConfig.h"

namespace transport::socketio {

std::optional<std::string> ServerConfig::invalid_setting() const {
  if (threads == 0) return "threads must be at least 1";
  if (ping_interval.count() <= 0) return "ping interval must be positive";
  if (ping_timeout.count() <= 0) return "ping timeout must be positive";
  if (max_frame_bytes == 0) return "max frame bytes must be positive";
  if (handshake_timeout.count() <= 0) return "handshake timeout must be positive";
  if (max_queued_frames == 0 || max_queued_bytes == 0) return "queue limits must be positive";
  // Written as negated comparisons so that NaN is refused too; "events_per_second <= 0" would let
  // it pass. A burst below 1 could never hold the one token a packet needs.
  if (!(events_per_second > 0) || !(event_burst >= 1)) {
    return "event rate must be positive and the burst at least 1";
  }
  if (max_connections == 0) return "max connections must be positive";
  if (max_connections_per_address == 0) return "max connections per address must be positive";
  if (max_sockets_per_address == 0) return "max sockets per address must be positive";
  if (!(handshakes_per_second_per_address > 0) || !(handshake_burst_per_address >= 1)) {
    return "handshake rate per address must be positive and its burst at least 1";
  }
  if (close_grace.count() <= 0) return "close grace must be positive";
  if (upgrade_timeout.count() <= 0) return "upgrade timeout must be positive";
  if (namespaces.empty()) return "at least one namespace must be served";
  for (const auto& nsp : namespaces) {
    // A comma ends the namespace in a Socket.IO packet, as in "/chat,", so a name containing one
    // could not be told from the data after it.
    if (nsp.empty() || nsp.front() != '/' || nsp.find(',') != std::string::npos) {
      return "namespace \"" + nsp + "\" must start with '/' and hold no ','";
    }
  }
  for (const auto& origin : allowed_origins) {
    // Only the presence of "://" is checked, not the scheme, host or port. An entry of "null" is
    // refused by this.
    if (origin != "*" && origin.find("://") == std::string::npos) {
      return "allowed origin \"" + origin + "\" is not \"*\" nor scheme://host[:port]";
    }
  }
  return std::nullopt;
}

// Only the frame size comes from the settings; the other limits keep the codec's defaults.
ludo::sio::DecodeLimits ServerConfig::decode_limits() const {
  ludo::sio::DecodeLimits limits;
  limits.max_frame_bytes = max_frame_bytes;
  return limits;
}

}  // namespace transport::socketio
