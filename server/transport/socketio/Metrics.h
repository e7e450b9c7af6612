#pragma once
// Counters of one server (a connection here is one Engine.IO session), updated lock-free from every server thread and rendered in the
// Prometheus text format for a /metrics route.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/transport/socketio/CloseCause.h"
#include "server/transport/socketio/Refusal.h"

namespace transport::socketio {

class Metrics {
 public:
  struct Snapshot {
    std::uint64_t connections_open = 0;
    std::uint64_t connections_total = 0;
    std::uint64_t frames_in = 0;
    std::uint64_t frames_out = 0;
    std::uint64_t bytes_in = 0;
    std::uint64_t bytes_out = 0;
    std::uint64_t connects_refused = 0;
    std::uint64_t upgrades = 0;
    std::array<std::uint64_t, kCloseCauseCount> closes{};
    std::array<std::uint64_t, kRefusalCount> refusals{};
    std::uint64_t accept_errors = 0;
    std::uint64_t accept_pauses = 0;

    std::uint64_t closes_by(CloseCause cause) const {
      return closes[static_cast<std::size_t>(cause)];
    }
    std::uint64_t refused_by(Refusal refusal) const {
      return refusals[static_cast<std::size_t>(refusal)];
    }
  };

  void connection_opened();
  void connection_closed(CloseCause cause);
  // A namespace connect that got CONNECT_ERROR (unknown namespace, or refused by the Handler).
  void connect_refused();
  // A polling session moved to a WebSocket.
  void upgraded();
  // A handshake refused before its session opened.
  void refused(Refusal refusal);
  // An accept that failed; one that made the listener pause (out of descriptors or memory).
  void accept_failed();
  void accept_paused();
  void frame_in(std::size_t bytes);
  // `frames` frames written in one go, `bytes` their payloads together.
  void frames_out(std::size_t frames, std::size_t bytes);

  Snapshot snapshot() const;
  // Every counter as Prometheus text, names prefixed with "sio_".
  std::string render() const;

 private:
  std::atomic<std::uint64_t> open_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<std::uint64_t> frames_in_{0};
  std::atomic<std::uint64_t> frames_out_{0};
  std::atomic<std::uint64_t> bytes_in_{0};
  std::atomic<std::uint64_t> bytes_out_{0};
  std::atomic<std::uint64_t> connects_refused_{0};
  std::atomic<std::uint64_t> upgrades_{0};
  std::array<std::atomic<std::uint64_t>, kCloseCauseCount> closes_{};
  std::array<std::atomic<std::uint64_t>, kRefusalCount> refusals_{};
  std::atomic<std::uint64_t> accept_errors_{0};
  std::atomic<std::uint64_t> accept_pauses_{0};
};

}  // namespace transport::socketio
