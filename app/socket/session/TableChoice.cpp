/*
 * Drops the server room's details while mode, variant and seats stay.
 */
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

void TableChoice::ForgetRoom() {
  room_id = 0;
  private_room_code.clear();
  stake = RoomStake{};
  created_room = false;
  members.clear();
}

}  // namespace offlineplay
