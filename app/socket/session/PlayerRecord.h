#pragma once
// The player's record as "REQ_UPDATE_USERINFO" carries it, taken from the account at the moment
// of the call.

#include "app/socket/session/PlayerAccount.h"
#include "protocol/socket/LobbyRequests.h"

namespace offlineplay {

class GameManager;

protocol::socket::UpdateUserInfoRequest PlayerRecord(const PlayerAccount& account);
// The same for the session's own account, as the table sends it.
protocol::socket::UpdateUserInfoRequest PlayerRecord(const GameManager& session);

}  // namespace offlineplay
