#pragma once
// The sign-in service's command-line flags, each with its environment variable.

#include <CLI/App.hpp>
#include <filesystem>
#include <string>

#include "server/auth/AuthSettings.h"

namespace ludo_server {

// Adds the flags to `command`; parsing fills `settings`. `shared` is true under "all", where the
// flags both services have (--host, --data-dir) are the game service's and not added again.
void add_auth_options(CLI::App& command, auth::AuthSettings& settings, bool shared);

// The flags of the services that check the sign-in service's tokens: its public key as Base64
// `text`, or the `file` that holds it.
void add_identity_key_options(CLI::App& command, std::string& text, std::filesystem::path& file);

}  // namespace ludo_server
