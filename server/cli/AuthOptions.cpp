/*
 * Declares the command-line flags of the sign-in service and of the identity key, each with an
 * environment variable that counts when the flag is absent. The flags are bound by reference to
 * the caller's settings, which must therefore outlive the parsing. Defaults shown in the help are
 * captured as the options are added, so the settings must hold them by then.
 */
#include "server/cli/AuthOptions.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace ludo_server {

namespace {

// A test identity flag: "id,name[,email[,picture]]", checked before it is taken.
void add_identity_option(CLI::App& command, const std::string& flag, const std::string& env,
                         std::optional<auth::TestIdentity>& identity, const std::string& what) {
  command
      .add_option_function<std::string>(
          flag,
          [&identity](const std::string& text) {
            // Text that does not parse has already been stopped by the check below, so there is no
            // error branch here.
            if (auto parsed = auth::TestIdentity::parse(text)) identity = std::move(parsed).value();
          },
          what)
      ->envname(env)
      ->check([](const std::string& text) {
        // CLI11 takes an empty string from a check as approval and any other text as the error to
        // show.
        const auto parsed = auth::TestIdentity::parse(text);
        return parsed ? std::string() : parsed.error();
      });
}

}  // namespace

// With `shared` set, the host and data folder flags are left to the caller: CLI11 throws when the
// same flag is added to a command twice.
void add_auth_options(CLI::App& command, auth::AuthSettings& settings, bool shared) {
  if (!shared) {
    command.add_option("--host", settings.host, "address to listen on")->envname("LUDO_HOST")->capture_default_str();
    command.add_option("--data-dir", settings.data_dir, "folder of the key files and the sent codes")
        ->envname("LUDO_DATA_DIR")
        ->capture_default_str();
  }
  command.add_option("--auth-port", settings.port, "sign-in service HTTP port (0: any free port)")
      ->envname("LUDO_AUTH_PORT")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  // Has no captured default, unlike its neighbours, so the help does not print a seed already in
  // the settings.
  command.add_option("--signing-seed", settings.signing_seed,
                     "Base64 of the 32-byte token signing seed (default: DATA_DIR/auth/identity.key, made once)")
      ->envname("LUDO_SIGNING_SEED");
  // From one minute to thirty days, 2,592,000 seconds.
  command.add_option("--token-lifetime", settings.token_lifetime_seconds, "seconds a sign-in token stays valid")
      ->envname("LUDO_TOKEN_LIFETIME")
      ->check(CLI::Range(60L, 30L * 86'400L))
      ->capture_default_str();
  command.add_option("--code-lifetime", settings.phone.code_lifetime_seconds, "seconds a phone code stays valid")
      ->envname("LUDO_CODE_LIFETIME")
      ->check(CLI::Range(30L, 3'600L))
      ->capture_default_str();
  command.add_option("--code-attempts", settings.phone.max_attempts, "wrong codes before a verification is dropped")
      ->envname("LUDO_CODE_ATTEMPTS")
      ->check(CLI::Range(1, 20))
      ->capture_default_str();
  // Works together with --code-window below: this is the count, that is the span in seconds it
  // applies to.
  command.add_option("--codes-per-window", settings.phone.sends_per_window, "codes one number may ask for per window")
      ->envname("LUDO_CODES_PER_WINDOW")
      ->check(CLI::Range(1, 100))
      ->capture_default_str();
  command.add_option("--code-window", settings.phone.send_window_seconds, "seconds of that window")
      ->envname("LUDO_CODE_WINDOW")
      ->check(CLI::Range(1L, 86'400L))
      ->capture_default_str();
  // Goes through the helper because the text must be parsed into an identity; without the flag or
  // variable the optional is left as it was.
  add_identity_option(command, "--google-identity", "LUDO_GOOGLE_IDENTITY", settings.google_identity,
                      "test identity of the Google stand-in: id,name[,email[,picture]] (or choose it on /google)");
  add_identity_option(command, "--facebook-identity", "LUDO_FACEBOOK_IDENTITY", settings.facebook_identity,
                      "test identity of the Facebook stand-in: id,name[,email[,picture]] (or choose it on /facebook)");
}

// Only fills in the two values. Either, both or neither may be given, and choosing between them,
// or falling back to the default path, is left to the caller.
void add_identity_key_options(CLI::App& command, std::string& text, std::filesystem::path& file) {
  command.add_option("--identity-public-key", text,
                     "the sign-in service's public key, Base64 (default: read from --identity-public-key-file)")
      ->envname("LUDO_IDENTITY_PUBLIC_KEY");
  command.add_option("--identity-public-key-file", file,
                     "file holding that key (default: DATA_DIR/auth/identity.pub, written by ludo-server auth)")
      ->envname("LUDO_IDENTITY_PUBLIC_KEY_FILE");
}

}  // namespace ludo_server
