#include "tests/online/LocalGameService.h"

#include "tests/support/TestApp.h"

namespace online_test {

ludo::Result<void> LocalGameService::start(socket_game::GameSettings settings, socket_game::UnixClock clock) {
  settings.port = 0;
  auto opened = socket_game::GameService::open(std::move(settings), std::move(clock));
  if (!opened) return ludo::error(opened.error());
  service = std::move(opened).value();
  const auto started = service->start();
  if (!started) return ludo::error(started.error());
  port = *started;
  return {};
}

ludo::Result<void> LocalGameService::start(const std::string& label) {
  socket_game::GameSettings settings;
  settings.data_dir = testing_support::fresh_folder(label);
  return start(std::move(settings));
}

void LocalGameService::stop() {
  if (service) service->stop();
  service.reset();
}

}  // namespace online_test
