#pragma once
// The ludo-server program: one subcommand per service ("game", "auth") and "all" (every service in one
// process). Returns the process's exit status.

namespace ludo_server {

int run_server_cli(int argc, char** argv);

}  // namespace ludo_server
