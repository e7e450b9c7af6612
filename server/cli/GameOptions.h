#pragma once
// The game service's command-line flags, each with its environment variable.

#include <CLI/App.hpp>

#include "server/socket_game/GameSettings.h"

namespace ludo_server {

// Adds the flags to `command`; parsing fills `settings`.
void add_game_options(CLI::App& command, socket_game::GameSettings& settings);

}  // namespace ludo_server
