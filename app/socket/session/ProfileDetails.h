#pragma once
// One mapping between the profile the server sends, the profile card a seat shows and the
// signed-in player's own figures in the session.

#include "app/socket/session/SessionTypes.h"
#include "protocol/socket/Profile.h"

namespace offlineplay {

class GameManager;

UserDetail detail_of(const protocol::socket::Profile& profile);
UserDetail detail_of(const GameManager& session);
// Makes `detail` the signed-in player's own profile.
void take_profile(GameManager& session, const UserDetail& detail);

}  // namespace offlineplay
