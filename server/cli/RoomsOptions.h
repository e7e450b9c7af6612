#pragma once
// Flags and environment of the room and chat service.

#include <CLI/App.hpp>

#include "server/rooms/RoomsSettings.h"

namespace ludo_server {

// `shared`: the command also runs other services, whose --host and --data-dir this one takes.
void add_rooms_options(CLI::App& command, rooms_server::RoomsSettings& settings, bool shared);

}  // namespace ludo_server
