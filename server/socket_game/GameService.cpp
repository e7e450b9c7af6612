/*
 * Builds the game service, runs it and shuts it down. open() checks the settings, prepares the
 * storage and loads the key before the constructor wires the modules to one router and one server;
 * start() then binds the port. Events flow from the server through the handler and router to the
 * modules, which share the accounts and sessions. stop() halts the server before it settles open
 * stakes.
 */
#include "server/socket_game/GameService.h"

#include <fmt/format.h>

#include <utility>

#include "common/Log.h"
#include "server/socket_game/accounts/AccountSchema.h"
#include "server/store/OpenDatabase.h"

namespace socket_game {

ludo::Result<std::unique_ptr<GameService>> GameService::open(GameSettings settings, UnixClock clock,
                                                              std::shared_ptr<DieSource> dice) {
  // Checked before the storage is opened, so settings that cannot work leave the database
  // untouched.
  if (const auto why = settings.transport().invalid_setting()) return ludo::error(*why);
  if (const auto why = settings.rooms.invalid_setting()) return ludo::error(*why);
  const auto url = settings.storage_url();
  auto db = store::open_database(url);
  if (!db) return ludo::error(fmt::format("storage {} cannot open: {}", url, db.error()));
  if (const auto migrated = migrate_accounts(**db); !migrated) {
    return ludo::error(fmt::format("storage {} cannot be prepared: {}", url, migrated.error()));
  }
  // The result has two levels: an error ends the opening, while a success that holds no key is
  // just logged and the service runs without those sign-ins.
  const auto key = auth::SignInProof::load_key(settings.identity_public_key, settings.public_key_file());
  if (!key) return ludo::error(key.error());
  if (!*key) ludo::logf("game: no sign-in public key at {}: Google, Facebook and phone sign-ins are refused",
                        settings.public_key_file().string());
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameService> service(
      new GameService(std::move(settings), std::move(db).value(), std::move(clock), auth::SignInProof(*key), std::move(dice)));
  // Runs before start(), so no game of this run can have a stake in this pass.
  service->refund_open_stakes("left open by the last run");
  return service;
}

// Members are built in the order the class declares them, and later ones take earlier ones as
// arguments, so reordering the declarations can pass on objects not yet built. The lambdas capture
// this and may read bound_port_, which is built last, so they must not be called during
// construction.
GameService::GameService(GameSettings settings, std::unique_ptr<store::Database> db, UnixClock clock,
                         auth::SignInProof proof, std::shared_ptr<DieSource> dice)
    : settings_(std::move(settings)),
      db_(std::move(db)),
      accounts_(*db_, std::move(clock), settings_.lobby.signup_points),
      stakes_(accounts_),
      feeds_(*db_),
      photos_(settings_.data_dir / "photos", settings_.lobby.photo_max_bytes),
      handler_(router_, sessions_),
      server_(settings_.transport(), handler_),
      pushes_(feeds_, sessions_, server_.make_strand(), settings_.push_period),
      account_service_(accounts_, sessions_, proof,
                       [this](const transport::socketio::ConnectionPtr& conn, const Profile& profile) {
                         pushes_.push_to(conn, profile.id);
                       }),
      lobby_service_(accounts_, sessions_, settings_.lobby, photos_, [this] { return public_url(); }),
      rooms_(sessions_, accounts_, stakes_, [this] { return server_.make_strand(); }, settings_.rooms,
             std::move(dice)),
      http_(*db_, photos_, [this] { return metrics(); }) {
  // The router's table has no lock, so it must be filled before start() lets events in.
  account_service_.register_events(router_);
  lobby_service_.register_events(router_);
  rooms_.register_events(router_);
  handler_.add_connect_hook([this](const transport::socketio::ConnectionPtr& conn) { account_service_.connected(conn); });
  handler_.add_close_hook([this](const transport::socketio::ConnectionPtr& conn) { rooms_.connection_closed(conn); });
  server_.set_http_handler([this](const transport::socketio::HttpRequest& request) { return http_.handle(request); });
}

// Stops the server while the members its callbacks reach into still exist.
GameService::~GameService() { stop(); }

ludo::Result<std::uint16_t> GameService::start() {
  const auto port = server_.start();
  if (!port) return ludo::error(port.error());
  bound_port_ = *port;
  pushes_.start();
  return *port;
}

void GameService::stop() {
  server_.stop();
  // No room runs any more: a stake still open belongs to a game that will not end.
  refund_open_stakes("of games the stop cut short");
}

void GameService::refund_open_stakes(const char* which) {
  // `which` stands in the middle of the log sentence: "2 stakes left open by the last run
  // refunded, 0 could not be".
  const OpenStakesPass pass = stakes_.refund_open();
  if (pass.refunded > 0 || pass.failed > 0)
    ludo::logf("game: {} stakes {} refunded, {} could not be", pass.refunded, which, pass.failed);
}

std::string GameService::public_url() const {
  if (!settings_.public_url.empty()) return settings_.public_url;
  // Takes the bound port, not the configured one: with port 0 configured and 40123 picked by the
  // OS, the URL carries 40123.
  return fmt::format("http://{}:{}", settings_.host, bound_port_.load());
}

std::string GameService::metrics() const {
  return server_.metrics_text() +
         fmt::format("# HELP game_signed_in_connections Connections bound to an account.\n"
                     "# TYPE game_signed_in_connections gauge\n"
                     "game_signed_in_connections {}\n",
                     sessions_.bound_connections().size());
}

}  // namespace socket_game
