#pragma once
// Settings of the room service: whether the lobby may stand computer opponents in, the stakes a
// room may be opened with, and the waits and bounds of rooms and games.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/socket/StakeTable.h"

namespace socket_game {

using protocol::socket::StakeStep;

struct RoomConfig {
  // Told to every room search ("isBotsActive", "botId"): 1 lets the lobby switch to computer
  // opponents when nobody is found.
  bool bots_active = true;
  int bot_id = 0;

  // The only stakes and prizes a room can be created or searched with; an operator may change
  // them, and the lobby offers the standard ones.
  std::vector<StakeStep> stakes{protocol::socket::kStakeTable.begin(), protocol::socket::kStakeTable.end()};

  // How long a full room waits for every table to be up (its first "REQ_TURNUSER") before the
  // first turn is given anyway.
  std::chrono::milliseconds start_wait{15'000};
  // How long, after the first hand-back copy of a turn, the others' copies are waited for.
  std::chrono::milliseconds copy_wait{8'000};
  // How long a member whose connection dropped keeps the seat before counting as gone; above the
  // table's own 50 s give-up.
  std::chrono::milliseconds reconnect_grace{60'000};
  // A room nobody sits in (created, not yet joined, or emptied) is closed after this.
  std::chrono::milliseconds empty_room_ttl{600'000};
  // A finished game's room still answers reconnects this long.
  std::chrono::milliseconds finished_room_ttl{120'000};

  std::size_t max_rooms = 10'000;
  std::size_t max_title_bytes = 128;
  std::size_t max_photo_bytes = 512;
  std::size_t max_chat_bytes = 256;

  // The prize that goes with `stake`, or nothing when the stake is not in the table.
  std::optional<std::int64_t> prize_for(std::int64_t stake) const;
  // The first setting that cannot work, as a readable message; nothing when all are usable.
  std::optional<std::string> invalid_setting() const;
};

}  // namespace socket_game
