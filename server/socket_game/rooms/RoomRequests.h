#pragma once
// What the room and table requests of the message catalogue mean to the server: the terms a
// room is opened or searched with, and a move as the rules core's referee takes it. Anything the
// rules cannot play (an unknown variant, a mode without server rooms, a move status that is not
// a move) is an error naming it.

#include <cstdint>
#include <string>

#include "rules/socket/GameState.h"
#include "common/Result.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/TableMessages.h"
#include "server/socket_game/rooms/Referee.h"

namespace socket_game {

// What a room is opened or searched with.
struct RoomTerms {
  int seats = 2;
  rules::socket::Variant variant = rules::socket::Variant::classic;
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
  static ludo::Result<RoomTerms> terms(const protocol::socket::CheckRoomsRequest& request);
  static ludo::Result<RoomTerms> terms(const protocol::socket::CreateRoomRequest& request);
  // "startmove" or "pathmove" with the pawn's index.
  static ludo::Result<ClientMove> move(const protocol::socket::MoveTokenRequest& request);
  // "True" or "False".
  static ludo::Result<bool> automatic(const protocol::socket::AutoRequest& request);

  static const char* variant_name(rules::socket::Variant variant);
};

}  // namespace socket_game
