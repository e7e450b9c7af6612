#include "server/cli/BackendOptions.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace ludo_server {

namespace {

// Whole units on the command line, minor units (hundredths) in the settings.
struct RawBackendOptions {
  unsigned port = 5200;
  long guest_balance = 20'000;
  long signup_balance = 0;
};

}  // namespace

void add_backend_options(CLI::App& command, backend::BackendSettings& settings, bool shared) {
  auto raw = std::make_shared<RawBackendOptions>();
  if (!shared) {
    command.add_option("--host", settings.host, "address to listen on")->envname("LUDO_HOST")->capture_default_str();
    command.add_option("--data-dir", settings.data_dir, "folder of the SQLite file and the key files")
        ->envname("LUDO_DATA_DIR")
        ->capture_default_str();
    command.add_option("--identity-public-key", settings.identity_public_key,
                       "the sign-in service's public key, Base64 (default: read from --identity-public-key-file)")
        ->envname("LUDO_IDENTITY_PUBLIC_KEY");
    command.add_option("--identity-public-key-file", settings.identity_public_key_file,
                       "file holding that key (default: DATA_DIR/auth/identity.pub, written by ludo-server auth)")
        ->envname("LUDO_IDENTITY_PUBLIC_KEY_FILE");
  }
  command.add_option(shared ? "--backend-storage" : "--storage", settings.storage,
                     "backend storage URL: sqlite:PATH or postgresql://... (default: DATA_DIR/backend.db)")
      ->envname("LUDO_BACKEND_STORAGE");
  command.add_option("--backend-port", raw->port, "backend HTTP port (0: any free port)")
      ->envname("LUDO_BACKEND_PORT")
      ->check(CLI::Range(0u, 65535u))
      ->capture_default_str();
  command.add_option("--backend-threads", settings.threads, "backend server threads")
      ->envname("LUDO_BACKEND_THREADS")
      ->check(CLI::Range(1u, 64u))
      ->capture_default_str();
  command.add_option("--backend-signing-seed", settings.signing_seed,
                     "Base64 of the 32-byte session signing seed (default: DATA_DIR/backend/identity.key, made once)")
      ->envname("LUDO_BACKEND_SIGNING_SEED");
  command.add_option("--session-lifetime", settings.session_lifetime_seconds,
                     "seconds a session token stays valid; calls in its second half get a renewed one")
      ->envname("LUDO_SESSION_LIFETIME")
      ->check(CLI::Range(60L, 365L * 86'400L))
      ->capture_default_str();
  command.add_option("--phone-country-code", settings.phone_country_code, "country code of ten-digit phone logins")
      ->envname("LUDO_PHONE_COUNTRY_CODE")
      ->capture_default_str();
  command.add_option("--guest-balance", raw->guest_balance, "balance a new guest account starts with, in whole units")
      ->envname("LUDO_GUEST_BALANCE")
      ->check(CLI::Range(0L, 10'000'000L))
      ->capture_default_str();
  command.add_option("--signup-balance", raw->signup_balance, "balance any other new account starts with, in whole units")
      ->envname("LUDO_SIGNUP_BALANCE")
      ->check(CLI::Range(0L, 10'000'000L))
      ->capture_default_str();
  command.add_option("--password-hash-memory-kib", settings.password_cost.memory_kib, "memory of one argon2id password hash")
      ->envname("LUDO_PASSWORD_HASH_MEMORY_KIB")
      ->check(CLI::Range(std::size_t{8}, std::size_t{1024 * 1024}))
      ->capture_default_str();
  command.add_option("--password-hash-passes", settings.password_cost.passes, "passes of one argon2id password hash")
      ->envname("LUDO_PASSWORD_HASH_PASSES")
      ->check(CLI::Range(1ULL, 16ULL))
      ->capture_default_str();
  command.parse_complete_callback([raw, &settings] {
    settings.port = static_cast<std::uint16_t>(raw->port);
    settings.guest_opening_balance = raw->guest_balance * 100;
    settings.signup_opening_balance = raw->signup_balance * 100;
  });
}

}  // namespace ludo_server
