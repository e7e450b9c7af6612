/*
 * Brings the backend up step by step and owns its parts. open() checks the settings, prepares the
 * keys, opens and migrates the storage, and only then constructs the service, so a failing step
 * returns an error before any server exists. The constructor wires the routes to one user store
 * and one session guard, and gives the server a handler that passes requests to http_.
 */
#include "server/backend/BackendService.h"

#include <fmt/format.h>

#include <utility>

#include "common/Log.h"
#include "server/backend/BackendSchema.h"
#include "server/store/OpenDatabase.h"

namespace backend {

ludo::Result<std::unique_ptr<BackendService>> BackendService::open(BackendSettings settings, auth::UnixClock clock) {
  if (const auto why = settings.invalid_setting()) return ludo::error(ludo::ErrorKind::bad_input, *why);
  auto keys = settings.signing_seed.empty() ? auth::SigningKeys::load_or_create(settings.key_folder())
                                            : auth::SigningKeys::from_seed_text(settings.signing_seed);
  if (!keys) return ludo::error(keys.error_kind(), fmt::format("the session signing key: {}", keys.error()));
  // Written on every start, so the published file follows the key in use even after the seed
  // setting changes.
  const auto published = keys->publish_to(BackendSettings::public_key_file(settings.data_dir));
  if (!published) return ludo::error(fmt::format("the session public key cannot be published: {}", published.error()));
  const auto identity_key = auth::SignInProof::load_key(settings.identity_public_key, settings.identity_key_file());
  if (!identity_key) return identity_key.failure();
  // There are two layers here: a failed result stops the start, while a good result holding no key
  // only costs the logins that need one.
  if (!*identity_key) {
    ludo::logf("backend: no sign-in public key at {}: phone, Google and Facebook logins are refused",
               settings.identity_key_file().string());
  }
  const auto url = settings.storage_url();
  auto db = store::open_database(url);
  if (!db) return ludo::error(fmt::format("storage {} cannot open: {}", url, db.error()));
  // The tables must exist before the routes can query them, so migration comes before
  // construction.
  if (const auto migrated = migrate_backend(**db); !migrated) {
    return ludo::error(fmt::format("storage {} cannot be prepared: {}", url, migrated.error()));
  }
  // The constructor is private, which puts it out of reach of std::make_unique.
  return std::unique_ptr<BackendService>(new BackendService(std::move(settings), std::move(db).value(), *keys,
                                                            auth::SignInProof(*identity_key), std::move(clock)));
}

// Members are built in the order the header declares them, not the order of this list. Several
// keep references to earlier ones: profiles_ to users_ and guard_, http_ to db_, sign_in_ and
// profiles_. Moving a declaration can therefore leave a reference to something not yet built.
BackendService::BackendService(BackendSettings settings, std::unique_ptr<store::Database> db, auth::SigningKeys keys,
                               auth::SignInProof proof, auth::UnixClock clock)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      db_(std::move(db)),
      users_(*db_, clock_),
      passwords_(settings_.password_cost),
      tokens_(keys, settings_.session_lifetime_seconds),
      guard_(tokens_),
      proof_(std::move(proof)),
      throttle_(settings_.login_failures, settings_.login_failure_window_seconds),
      sign_in_(SignInParts{.users = users_, .passwords = passwords_, .sessions = guard_, .proof = proof_,
                           .settings = settings_, .throttle = throttle_}),
      profiles_(users_, guard_),
      server_(settings_.transport(), no_sockets_),
      http_(HttpParts{.db = *db_, .sign_in = sign_in_, .profiles = profiles_, .clock = clock_,
                      .transport_metrics = [this] { return server_.metrics_text(); }}) {
  // Capturing this is sound only while the object keeps its address; it lives on the heap and
  // cannot be copied or moved.
  server_.set_http_handler([this](const transport::socketio::HttpRequest& request) { return http_.handle(request); });
}

// http_ is declared after server_ and so destroyed before it. Stopping first keeps the server from
// calling a handler whose target is gone.
BackendService::~BackendService() { stop(); }

ludo::Result<std::uint16_t> BackendService::start() { return server_.start(); }

void BackendService::stop() { server_.stop(); }

}  // namespace backend
