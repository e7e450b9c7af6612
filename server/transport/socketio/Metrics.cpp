/*
 * Counts a server's traffic in independent atomics and turns them into Prometheus text. The
 * recording methods only add to or subtract from counters, so they take no lock and can run on any
 * thread. Rendering first copies the counters into a Snapshot and formats from that copy, so a
 * value does not change while the text is built.
 */
#include "server/transport/socketio/Metrics.h"

#include <fmt/format.h>

namespace transport::socketio {

namespace {
// Relaxed order is enough because no other data is published through a counter; each addition is
// still atomic, so none is lost.
constexpr auto kRelaxed = std::memory_order_relaxed;
}

void Metrics::connection_opened() {
  open_.fetch_add(1, kRelaxed);
  total_.fetch_add(1, kRelaxed);
}

void Metrics::connection_closed(CloseCause cause) {
  // The gauge is unsigned, so each close needs an earlier connection_opened(); an extra one at
  // zero would wrap to the largest 64-bit value.
  open_.fetch_sub(1, kRelaxed);
  closes_[static_cast<std::size_t>(cause)].fetch_add(1, kRelaxed);
}

void Metrics::connect_refused() { connects_refused_.fetch_add(1, kRelaxed); }

void Metrics::upgraded() { upgrades_.fetch_add(1, kRelaxed); }

void Metrics::refused(Refusal refusal) { refusals_[static_cast<std::size_t>(refusal)].fetch_add(1, kRelaxed); }

void Metrics::accept_failed() { accept_errors_.fetch_add(1, kRelaxed); }

void Metrics::accept_paused() { accept_pauses_.fetch_add(1, kRelaxed); }

void Metrics::frame_in(std::size_t bytes) {
  frames_in_.fetch_add(1, kRelaxed);
  bytes_in_.fetch_add(bytes, kRelaxed);
}

void Metrics::frames_out(std::size_t frames, std::size_t bytes) {
  frames_out_.fetch_add(frames, kRelaxed);
  bytes_out_.fetch_add(bytes, kRelaxed);
}

// Each counter is loaded on its own, so the totals may disagree briefly. With 5 open of 5 opened,
// a session closing after open_ is read but before closes_ is gives 5 open plus 1 closed against a
// total of 5.
Metrics::Snapshot Metrics::snapshot() const {
  Snapshot s;
  s.connections_open = open_.load(kRelaxed);
  s.connections_total = total_.load(kRelaxed);
  s.frames_in = frames_in_.load(kRelaxed);
  s.frames_out = frames_out_.load(kRelaxed);
  s.bytes_in = bytes_in_.load(kRelaxed);
  s.bytes_out = bytes_out_.load(kRelaxed);
  s.connects_refused = connects_refused_.load(kRelaxed);
  s.upgrades = upgrades_.load(kRelaxed);
  for (std::size_t i = 0; i < kCloseCauseCount; ++i) s.closes[i] = closes_[i].load(kRelaxed);
  for (std::size_t i = 0; i < kRefusalCount; ++i) s.refusals[i] = refusals_[i].load(kRelaxed);
  s.accept_errors = accept_errors_.load(kRelaxed);
  s.accept_pauses = accept_pauses_.load(kRelaxed);
  return s;
}

std::string Metrics::render() const {
  const Snapshot s = snapshot();
  std::string out;
  // Writes one unlabelled metric with its HELP and TYPE lines; "upgrades_total" with value 3 ends
  // in the sample line "sio_upgrades_total 3".
  const auto metric = [&out](std::string_view name, std::string_view type, std::string_view help,
                             std::uint64_t value) {
    out += fmt::format("# HELP sio_{0} {1}\n# TYPE sio_{0} {2}\nsio_{0} {3}\n", name, help, type,
                       value);
  };
  metric("connections_open", "gauge", "Engine.IO sessions open now.", s.connections_open);
  metric("connections_total", "counter", "Engine.IO sessions opened.", s.connections_total);
  metric("frames_in_total", "counter", "Engine.IO packets received.", s.frames_in);
  metric("frames_out_total", "counter", "Engine.IO packets sent.", s.frames_out);
  metric("bytes_in_total", "counter", "Bytes of packets received.", s.bytes_in);
  metric("bytes_out_total", "counter", "Bytes of packets sent.", s.bytes_out);
  metric("connects_refused_total", "counter", "Namespace connects answered with CONNECT_ERROR.",
         s.connects_refused);
  metric("upgrades_total", "counter", "Polling sessions upgraded to a WebSocket.", s.upgrades);
  metric("accept_errors_total", "counter", "Accepts that failed.", s.accept_errors);
  metric("accept_pauses_total", "counter", "Times accepting paused for want of descriptors or memory.",
         s.accept_pauses);
  out += "# HELP sio_closes_total Connections closed, by cause.\n# TYPE sio_closes_total counter\n";
  // Causes that have not occurred are written too, with 0, so each series exists from the first
  // scrape.
  for (std::size_t i = 0; i < kCloseCauseCount; ++i) {
    // Doubled braces are fmt's escape for the literal braces around the label.
    out += fmt::format("sio_closes_total{{cause=\"{}\"}} {}\n",
                       close_label(static_cast<CloseCause>(i)), s.closes[i]);
  }
  out += "# HELP sio_refusals_total Handshakes refused before a session opened, by limit.\n"
         "# TYPE sio_refusals_total counter\n";
  for (std::size_t i = 0; i < kRefusalCount; ++i) {
    out += fmt::format("sio_refusals_total{{limit=\"{}\"}} {}\n", refusal_label(static_cast<Refusal>(i)),
                       s.refusals[i]);
  }
  return out;
}

}  // namespace transport::socketio
