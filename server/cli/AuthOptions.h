#pragma once
// The sign-in service's command-line flags, each with its environment variable.

#include <CLI/App.hpp>

#include "server/auth/AuthSettings.h"

namespace ludo_server {

// Adds the flags to `command`; parsing fills `settings`. `shared` is true under "all", where the
// flags both services have (--host, --data-dir) are the game service's and not added again.
void add_auth_options(CLI::App& command, auth::AuthSettings& settings, bool shared);

}  // namespace ludo_server
