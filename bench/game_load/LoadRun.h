#pragma once
// A whole load run: the rooms laid out over the client threads, sign-in and filling, the
// server's memory before and after, play with a warm-up, the measured window, and the report.

#include "LoadOptions.h"

namespace game_load {

// Prints the report on stdout, ending with one "RESULT key=value ..." line for scripts. 0 when
// every room filled and no client was refused or dropped; 1 otherwise.
int run_load(const LoadOptions& options);

}  // namespace game_load
