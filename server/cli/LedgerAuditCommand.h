#pragma once
// `ludo-server game --audit`: checks the books of the game storage the same flags name and prints
// what it found. Exit status 0 and a short summary when they are right; 1 with one line per fault
// otherwise, or when the storage cannot be opened or read.

#include "server/socket_game/GameSettings.h"

namespace ludo_server {

int run_ledger_audit(const socket_game::GameSettings& settings);

}  // namespace ludo_server
