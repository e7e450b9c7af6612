#include "server/cli/ServerCli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/Log.h"
#include "server/cli/GameOptions.h"
#include "server/cli/StopSignal.h"
#include "server/game/GameService.h"

namespace ludo_server {

namespace {

// Opens and starts the game service; prints why and gives nothing when it cannot.
std::unique_ptr<game_server::GameService> start_game(const game_server::GameSettings& settings) {
  auto service = game_server::GameService::open(settings);
  if (!service) {
    std::fprintf(stderr, "ludo-server game: %s\n", service.error().c_str());
    return nullptr;
  }
  const auto port = (*service)->start();
  if (!port) {
    std::fprintf(stderr, "ludo-server game: %s\n", port.error().c_str());
    return nullptr;
  }
  ludo::logf("ludo-server game: listening on {}:{}", settings.host, *port);
  return std::move(service).value();
}

}  // namespace

int run_server_cli(int argc, char** argv) {
  CLI::App app{"The Ludo servers: each service alone, or all of them in one process."};
  app.require_subcommand(1);
  game_server::GameSettings game_settings;
  auto* game = app.add_subcommand("game", "the Socket.IO game server of the socket-table line");
  add_game_options(*game, game_settings);
  auto* all = app.add_subcommand("all", "every service in one process");
  add_game_options(*all, game_settings);
  CLI11_PARSE(app, argc, argv);

  StopSignal::block();
  // Each service built so far; "all" starts every one of them.
  std::unique_ptr<game_server::GameService> game_service;
  if (game->parsed() || all->parsed()) {
    game_service = start_game(game_settings);
    if (!game_service) return 1;
  }
  const int signal = StopSignal::wait();
  ludo::logf("ludo-server: signal {}, stopping", signal);
  if (game_service) game_service->stop();
  return 0;
}

}  // namespace ludo_server
