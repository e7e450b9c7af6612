#pragma once
// The room model's notices and views as protocol frames, and the service's own answers.

#include <string>
#include <string_view>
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

// A request of type `request` refused with `code` because of `why`.
std::string error_frame(std::string_view request, std::string_view code, const std::string& why);
// The last frame of a connection the service closes.
std::string disconnected_frame(std::string_view code, const std::string& why);

}  // namespace rooms_server
