#pragma once
// The player's record as "REQ_UPDATE_USERINFO" carries it, taken from the session at the moment
// of the call.

#include "common/lobby/LobbyRequests.h"

namespace offlineplay {

class GameManager;

lobby::UpdateUserInfoRequest PlayerRecord(const GameManager& session);

}  // namespace offlineplay
