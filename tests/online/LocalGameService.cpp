#include "tests/online/LocalGameService.h"

#include "tests/support/TestApp.h"

namespace online_test {

ludo::Result<void> LocalGameService::start(const std::string& label) {
  game_server::GameSettings settings;
  settings.port = 0;
  settings.data_dir = testing_support::fresh_folder(label);
  auto opened = game_server::GameService::open(settings);
  if (!opened) return ludo::error(opened.error());
  service = std::move(opened).value();
  const auto started = service->start();
  if (!started) return ludo::error(started.error());
  port = *started;
  return {};
}

void LocalGameService::stop() {
  if (service) service->stop();
  service.reset();
}

}  // namespace online_test
