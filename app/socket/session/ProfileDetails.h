#pragma once
// One mapping between the profile the server sends, the profile card a seat shows and the
// signed-in player's own account.

#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/SessionTypes.h"
#include "protocol/socket/Profile.h"

namespace offlineplay {

UserDetail detail_of(const protocol::socket::Profile& profile);
UserDetail detail_of(const PlayerAccount& account);
// Makes `detail` the signed-in player's own profile.
void take_profile(PlayerAccount& account, const UserDetail& detail);

}  // namespace offlineplay
