// Raw HTTP bytes, parsed as the server parses them, through the backend's routes: one or more
// requests in a row, as a client on one connection sends them, against one backend per process
// on a SQLite file of its own (accounts made by earlier inputs stay, as they would on a server).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/HttpRequests.h"
#include "server/backend/BackendHttp.h"
#include "server/backend/BackendSchema.h"
#include "server/store/OpenDatabase.h"

namespace {

constexpr const char* kSeed = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

// A folder of its own, removed when the run ends.
std::unique_ptr<store::Database> fresh_database() {
  static char folder[] = "/tmp/fuzz-backend-XXXXXX";
  if (mkdtemp(folder) == nullptr) abort();
  atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  auto db = store::open_database(std::string("sqlite:") + folder + "/backend.db");
  if (!db || !backend::migrate_backend(**db)) abort();
  return std::move(db).value();
}

backend::BackendSettings cheap_settings() {
  backend::BackendSettings settings;
  settings.password_cost = {.passes = 1, .memory_kib = 8};
  return settings;
}

// Every part of the backend but its sockets; the sign-in service's key is the session key too.
struct Backend {
  std::int64_t now = 1'750'000'000;
  std::unique_ptr<store::Database> db = fresh_database();
  backend::BackendSettings settings = cheap_settings();
  auth::SigningKeys keys = auth::SigningKeys::from_seed_text(kSeed).value();
  backend::UserStore users{*db, [this] { return now; }};
  backend::PasswordHasher passwords{settings.password_cost};
  backend::SessionTokens tokens{keys, settings.session_lifetime_seconds};
  backend::SessionGuard guard{tokens};
  auth::SignInProof proof{keys.public_key};
  backend::LoginThrottle throttle{settings.login_failures, settings.login_failure_window_seconds};
  backend::SignInRoutes sign_in{{.users = users, .passwords = passwords, .sessions = guard, .proof = proof,
                                 .settings = settings, .throttle = throttle}};
  backend::ProfileRoutes profiles{users, guard};
  backend::BackendHttp http{{.db = *db, .sign_in = sign_in, .profiles = profiles, .clock = [this] { return now++; },
                             .transport_metrics = [] { return std::string(); }}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Backend backend;
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  while (const auto request = fuzzing::next_request(raw, backend.settings.transport().max_http_body_bytes)) {
    (void)backend.http.handle(*request);
  }
  return 0;
}
