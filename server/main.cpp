// ludo-server: every server-side service, one subcommand each (see server/cli).
#include "server/cli/ServerCli.h"

int main(int argc, char** argv) { return ludo_server::run_server_cli(argc, argv); }
