/*
 * Registers the backend's flags on a CLI11 command and ties them to the caller's settings by
 * reference, so the settings object has to outlive the parse. CLI11 reads a flag's environment
 * variable when the flag itself is not given, and a value outside a range check fails the parse.
 * Defaults shown in the help are the values the settings hold when the flags are registered.
 */
#include "server/cli/BackendOptions.h"

#include <CLI/CLI.hpp>
#include <string>

#include "server/cli/AuthOptions.h"

namespace ludo_server {

namespace {

// Balances are whole units on the command line and minor units (hundredths) in the settings.
void add_balance_option(CLI::App& command, const std::string& flag, const std::string& env, std::int64_t& minor_units,
                        const std::string& what) {
  // The lambda runs only when the flag or its variable is given; otherwise minor_units keeps its
  // value, and default_str merely shows it in the help. An input of 250 is stored as 25000. The
  // range check caps the product at 1,000,000,000, which fits even a 32-bit long.
  command
      .add_option_function<long>(
          flag, [&minor_units](long units) { minor_units = units * 100; }, what)
      ->envname(env)
      ->check(CLI::Range(0L, 10'000'000L))
      ->default_str(std::to_string(minor_units / 100));
}

}  // namespace

void add_backend_options(CLI::App& command, backend::BackendSettings& settings, bool shared) {
  // CLI11 throws when an option name is added twice to one command, so these are skipped where the
  // game's flags are already registered.
  if (!shared) {
    command.add_option("--host", settings.host, "address to listen on")->envname("LUDO_HOST")->capture_default_str();
    command.add_option("--data-dir", settings.data_dir, "folder of the SQLite file and the key files")
        ->envname("LUDO_DATA_DIR")
        ->capture_default_str();
    add_identity_key_options(command, settings.identity_public_key, settings.identity_public_key_file);
  }
  // Only the flag's name changes with `shared`, because --storage is the game's under "all"; the
  // environment variable is the same in both cases.
  command.add_option(shared ? "--backend-storage" : "--storage", settings.storage,
                     "backend storage URL: sqlite:PATH or postgresql://... (default: DATA_DIR/backend.db)")
      ->envname("LUDO_BACKEND_STORAGE");
  command.add_option("--backend-port", settings.port, "backend HTTP port (0: any free port)")
      ->envname("LUDO_BACKEND_PORT")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  command.add_option("--backend-threads", settings.threads, "backend server threads")
      ->envname("LUDO_BACKEND_THREADS")
      ->check(CLI::Range(1u, 64u))
      ->capture_default_str();
  command.add_option("--backend-signing-seed", settings.signing_seed,
                     "Base64 of the 32-byte session signing seed (default: DATA_DIR/backend/identity.key, made once)")
      ->envname("LUDO_BACKEND_SIGNING_SEED");
  // The upper limit is 365 days, or 31,536,000 seconds.
  command.add_option("--session-lifetime", settings.session_lifetime_seconds,
                     "seconds a session token stays valid; calls in its second half get a renewed one")
      ->envname("LUDO_SESSION_LIFETIME")
      ->check(CLI::Range(60L, 365L * 86'400L))
      ->capture_default_str();
  command.add_option("--phone-country-code", settings.phone_country_code, "country code of ten-digit phone logins")
      ->envname("LUDO_PHONE_COUNTRY_CODE")
      ->capture_default_str();
  add_balance_option(command, "--guest-balance", "LUDO_GUEST_BALANCE", settings.guest_opening_balance,
                     "balance a new guest account starts with, in whole units");
  add_balance_option(command, "--signup-balance", "LUDO_SIGNUP_BALANCE", settings.signup_opening_balance,
                     "balance any other new account starts with, in whole units");
  command.add_option("--login-failures", settings.login_failures,
                     "failed password logins of one e-mail address before its logins wait out the window")
      ->envname("LUDO_LOGIN_FAILURES")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  command.add_option("--login-failure-window", settings.login_failure_window_seconds, "seconds of that window")
      ->envname("LUDO_LOGIN_FAILURE_WINDOW")
      ->check(CLI::Range(1L, 86'400L))
      ->capture_default_str();
  // The unit is KiB, so the range runs from 8 KiB, the least argon2 accepts for one lane, to 1
  // GiB.
  command.add_option("--password-hash-memory-kib", settings.password_cost.memory_kib, "memory of one argon2id password hash")
      ->envname("LUDO_PASSWORD_HASH_MEMORY_KIB")
      ->check(CLI::Range(std::size_t{8}, std::size_t{1024 * 1024}))
      ->capture_default_str();
  command.add_option("--password-hash-passes", settings.password_cost.passes, "passes of one argon2id password hash")
      ->envname("LUDO_PASSWORD_HASH_PASSES")
      ->check(CLI::Range(1ULL, 16ULL))
      ->capture_default_str();
}

}  // namespace ludo_server
