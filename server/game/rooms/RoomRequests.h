#pragma once
// What the room and table requests of the message catalogue mean to the server: the terms a
// room is opened or searched with, and a move as the rules core's referee takes it. Anything the
// rules cannot play (an unknown variant, a mode without server rooms, a move status that is not
// a move) is an error naming it.

#include <cstdint>
#include <string>

#include "app/socket_table/rules/GameState.h"
#include "common/Result.h"
#include "common/lobby/LobbyRequests.h"
#include "common/lobby/TableMessages.h"
#include "server/game/rooms/Referee.h"

namespace game_server {

// What a room is opened or searched with.
struct RoomTerms {
  int seats = 2;
  offlineplay::rules::Variant variant = offlineplay::rules::Variant::classic;
  bool is_private = false;  // "privateRoom" rather than "online"
  std::int64_t stake = 0;
  std::int64_t prize = 0;
  bool operator==(const RoomTerms&) const = default;
};

// The room and the member a table message speaks for (no member for the room-only ones).
struct RoomAddress {
  std::int32_t room_id = 0;
  std::string username;
};

class RoomRequests {
 public:
  // Seats outside 2-6, a game_mode other than "classic", "quick" and "arrow", or a wifi_mode
  // other than "online" and "privateRoom" are errors.
  static ludo::Result<RoomTerms> terms(const lobby::CheckRoomsRequest& request);
  static ludo::Result<RoomTerms> terms(const lobby::CreateRoomRequest& request);
  // "startmove" or "pathmove" with the pawn's index.
  static ludo::Result<ClientMove> move(const lobby::MoveTokenRequest& request);
  // "True" or "False".
  static ludo::Result<bool> automatic(const lobby::AutoRequest& request);

  static const char* variant_name(offlineplay::rules::Variant variant);
};

}  // namespace game_server
