#pragma once
// The room model's notices and views as protocol frames.

#include <string>
#include <vector>

#include "rooms/Notice.h"
#include "rooms/Views.h"

namespace rooms_server {

// The frame that carries one notice to its receivers.
std::string frame_of(const rooms::NoticeBody& body);
// The room_list frame of the lobby's rooms.
std::string room_list_frame(const std::vector<rooms::RoomListing>& rooms);
// The friend_list frame: each friend's place, and whether it is signed in.
std::string friend_list_frame(const std::vector<rooms::FriendPlace>& places, const std::vector<bool>& online);

}  // namespace rooms_server
