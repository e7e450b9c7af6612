#pragma once
// The room and chat service of one process: the trusted keys, the two hubs and the server that
// carries them (one WebSocket per client, /healthz and /metrics). main builds one from the
// settings; tests build one on port 0. Nothing of Asio shows here.

#include <cstdint>
#include <functional>
#include <memory>

#include "common/Result.h"
#include "server/rooms/RoomHub.h"
#include "server/rooms/RoomsMetrics.h"
#include "server/rooms/RoomsSettings.h"

namespace rooms_server {

class RoomsService {
 public:
  using UnixClock = std::function<std::int64_t()>;

  // Reads the trusted keys. An error for settings that cannot work or a key file that cannot be
  // read; nothing is listening yet. `clock` ages rooms (milliseconds, monotonic); `unix_seconds`
  // checks token lifetimes.
  static ludo::Result<std::unique_ptr<RoomsService>> open(RoomsSettings settings, RoomHub::Clock clock = {},
                                                          UnixClock unix_seconds = {});
  ~RoomsService();  // stop()s
  RoomsService(const RoomsService&) = delete;
  RoomsService& operator=(const RoomsService&) = delete;

  // Binds and starts serving; the bound port, or why not.
  ludo::Result<std::uint16_t> start();
  // Tells every client the service stops, closes them and joins the threads. Idempotent.
  void stop();

  const RoomsMetrics& metrics() const;

 private:
  class Impl;
  explicit RoomsService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rooms_server
