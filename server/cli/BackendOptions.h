#pragma once
// The backend's command-line flags, each with its environment variable.

#include <CLI/App.hpp>

#include "server/backend/BackendSettings.h"

namespace ludo_server {

// Adds the flags to `command`; parsing fills `settings`. `shared` is true under "all", where the
// flags the game service has too (--host, --data-dir, the sign-in key) are the game service's,
// and the backend's storage is --backend-storage.
void add_backend_options(CLI::App& command, backend::BackendSettings& settings, bool shared);

}  // namespace ludo_server
