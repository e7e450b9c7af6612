#pragma once
// The game service's command-line flags, each with its environment variable.

#include <CLI/App.hpp>

#include "server/game/GameSettings.h"

namespace ludo_server {

// Adds the flags to `command`; parsing fills `settings`.
void add_game_options(CLI::App& command, game_server::GameSettings& settings);

}  // namespace ludo_server
