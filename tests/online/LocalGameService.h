#pragma once
// The real game service in this process, on a loopback port the OS picks: what the tests that
// play against the server start first.

#include <cstdint>
#include <memory>
#include <string>

#include "common/Result.h"
#include "server/socket_game/GameService.h"

namespace online_test {

struct LocalGameService {
  // Opens and starts the service with `settings` (its port replaced by the OS's choice); the
  // error says why it could not.
  ludo::Result<void> start(socket_game::GameSettings settings, socket_game::UnixClock clock = socket_game::system_unix_seconds,
                           std::shared_ptr<socket_game::DieSource> dice = socket_game::make_secure_die_source());
  // The same on the default settings with a fresh data folder named after `label`.
  ludo::Result<void> start(const std::string& label,
                           std::shared_ptr<socket_game::DieSource> dice = socket_game::make_secure_die_source());
  // Stops it; also once it is stopped.
  void stop();
  ~LocalGameService() { stop(); }

  std::unique_ptr<socket_game::GameService> service;
  std::uint16_t port = 0;
};

}  // namespace online_test
