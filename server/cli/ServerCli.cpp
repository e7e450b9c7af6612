/*
 * Parses the command line into one settings object per service, then either audits the game
 * storage or runs the chosen services until a stop signal arrives. Each chosen service is opened
 * and started in turn, and the first failure ends the program with status 1. The main thread then
 * does nothing but wait for the signal, after which it stops the services in reverse order.
 */
#include "server/cli/ServerCli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/Log.h"
#include "server/auth/AuthService.h"
#include "server/backend/BackendService.h"
#include "server/cli/AuthOptions.h"
#include "server/cli/BackendOptions.h"
#include "server/cli/GameOptions.h"
#include "server/cli/LedgerAuditCommand.h"
#include "server/cli/RoomsOptions.h"
#include "server/cli/StopSignal.h"
#include "server/rooms/RoomsService.h"
#include "server/socket_game/GameService.h"

namespace ludo_server {

namespace {

// Opens and starts one service; prints why and gives nothing when it cannot.
template <class Service, class Settings>
std::unique_ptr<Service> start_service(const char* name, const Settings& settings) {
  // Opening and starting fail separately, and both leave through a null pointer. After a failed
  // start the opened service is destroyed on return.
  auto service = Service::open(settings);
  if (!service) {
    std::fprintf(stderr, "ludo-server %s: %s\n", name, service.error().c_str());
    return nullptr;
  }
  const auto port = (*service)->start();
  if (!port) {
    std::fprintf(stderr, "ludo-server %s: %s\n", name, port.error().c_str());
    return nullptr;
  }
  // Logs the port start() returned, not the configured one, which may be 0 for any free port.
  ludo::logf("ludo-server {}: listening on {}:{}", name, settings.host, *port);
  // The result owns the service through a unique_ptr, which can only be moved out.
  return std::move(service).value();
}

}  // namespace

int run_server_cli(int argc, char** argv) {
  CLI::App app{"The Ludo servers: each service alone, or all of them in one process."};
  // Exactly one subcommand must be given; none or two fail the parse.
  app.require_subcommand(1);
  socket_game::GameSettings game_settings;
  auto* game = app.add_subcommand("game", "the Socket.IO game server of the socket-table line");
  add_game_options(*game, game_settings);
  bool audit = false;
  // Registered on "game" alone, so "all" does not accept it.
  game->add_flag("--audit", audit, "check the game storage's ledger and stakes instead of serving; "
                                   "exits non-zero when anything is wrong");
  auth::AuthSettings auth_settings;
  auto* auth = app.add_subcommand("auth", "the sign-in service: phone codes, Google and Facebook stand-ins, tokens");
  add_auth_options(*auth, auth_settings, false);
  backend::BackendSettings backend_settings;
  auto* backend = app.add_subcommand("backend", "the contest line's web backend: accounts, sign-in and sessions");
  add_backend_options(*backend, backend_settings, false);
  rooms_server::RoomsSettings rooms_settings;
  auto* rooms = app.add_subcommand("rooms", "the realtime room and chat service of the contest-table line");
  add_rooms_options(*rooms, rooms_settings, false);
  auto* all = app.add_subcommand("all", "every service in one process");
  // Binds the same settings objects as the single subcommands. The game's options own the common
  // flags here, and the other three calls pass true to leave them out.
  add_game_options(*all, game_settings);
  add_auth_options(*all, auth_settings, true);
  add_backend_options(*all, backend_settings, true);
  add_rooms_options(*all, rooms_settings, true);
  // The macro returns from this function when parsing throws, with CLI11's exit status; a request
  // for help takes that path too.
  CLI11_PARSE(app, argc, argv);
  // Comes before the signals are blocked, so an audit can still be interrupted in the usual way,
  // and no service is started.
  if (audit) return run_ledger_audit(game_settings);
  // The common flags filled only the game's settings, so they are copied once parsing is done: a
  // --host given to "all" reaches all four services.
  if (all->parsed()) {
    auth_settings.host = game_settings.host;
    auth_settings.data_dir = game_settings.data_dir;
    backend_settings.host = game_settings.host;
    backend_settings.data_dir = game_settings.data_dir;
    backend_settings.identity_public_key = game_settings.identity_public_key;
    backend_settings.identity_public_key_file = game_settings.identity_public_key_file;
    rooms_settings.host = game_settings.host;
    rooms_settings.data_dir = game_settings.data_dir;
  }

  // A thread started before this call would leave both signals unblocked, and their default action
  // would end the process without the stop() calls below.
  StopSignal::block();
  // Each service built so far; "all" starts every one of them. The sign-in service goes first:
  // it publishes the public key the game service and the backend read.
  std::unique_ptr<auth::AuthService> auth_service;
  if (auth->parsed() || all->parsed()) {
    auth_service = start_service<auth::AuthService>("auth", auth_settings);
    // Returning early here or below destroys the services already started, as their owning
    // pointers go out of scope.
    if (!auth_service) return 1;
  }
  std::unique_ptr<socket_game::GameService> game_service;
  if (game->parsed() || all->parsed()) {
    game_service = start_service<socket_game::GameService>("game", game_settings);
    if (!game_service) return 1;
  }
  std::unique_ptr<backend::BackendService> backend_service;
  if (backend->parsed() || all->parsed()) {
    backend_service = start_service<backend::BackendService>("backend", backend_settings);
    if (!backend_service) return 1;
  }
  // After the sign-in service and the backend, whose public keys it trusts.
  std::unique_ptr<rooms_server::RoomsService> rooms_service;
  if (rooms->parsed() || all->parsed()) {
    rooms_service = start_service<rooms_server::RoomsService>("rooms", rooms_settings);
    if (!rooms_service) return 1;
  }
  const int signal = StopSignal::wait();
  ludo::logf("ludo-server: signal {}, stopping", signal);
  // Reverse of the start order, so a service stops before those whose keys it reads. Pointers of
  // services that were not chosen are null.
  if (rooms_service) rooms_service->stop();
  if (backend_service) backend_service->stop();
  if (game_service) game_service->stop();
  if (auth_service) auth_service->stop();
  return 0;
}

}  // namespace ludo_server
