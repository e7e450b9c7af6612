#pragma once
// The player's record as "REQ_UPDATE_USERINFO" carries it, taken from the session at the moment
// of the call.

#include "protocol/socket/LobbyRequests.h"

namespace offlineplay {

class GameManager;

protocol::socket::UpdateUserInfoRequest PlayerRecord(const GameManager& session);

}  // namespace offlineplay
