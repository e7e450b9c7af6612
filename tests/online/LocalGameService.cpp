/*
 * Runs the game service inside the test process: open creates it, start brings it up and yields
 * the port clients must use. The overload taking a label fills in the settings and passes them to
 * the other.
 */
#include "tests/online/LocalGameService.h"

#include "tests/support/TestApp.h"

namespace online_test {

ludo::Result<void> LocalGameService::start(socket_game::GameSettings settings, socket_game::UnixClock clock,
                                           std::shared_ptr<socket_game::DieSource> dice) {
  settings.port = 0;
  auto opened = socket_game::GameService::open(std::move(settings), std::move(clock), std::move(dice));
  if (!opened) return ludo::error(opened.error());
  service = std::move(opened).value();
  const auto started = service->start();
  if (!started) return ludo::error(started.error());
  port = *started;
  return {};
}

ludo::Result<void> LocalGameService::start(const std::string& label, std::shared_ptr<socket_game::DieSource> dice) {
  socket_game::GameSettings settings;
  settings.data_dir = testing_support::fresh_folder(label);
  return start(std::move(settings), socket_game::system_unix_seconds, std::move(dice));
}

void LocalGameService::stop() {
  // The reset leaves service null, so the destructor's call after an explicit stop does nothing.
  if (service) service->stop();
  service.reset();
}

}  // namespace online_test
