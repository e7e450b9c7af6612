#pragma once
// The account as the client reads it: the full profile after a login and in a player's card, and
// the answer to a sign-up. Built from the shared message catalogue, so keys and JSON types are
// the ones the client's readers expect.

#include <boost/json/object.hpp>
#include <string>

#include "server/socket_game/accounts/Profile.h"

namespace socket_game {

// "GET_LOGIN_RESULT" with "success".
boost::json::object login_payload(const Profile& profile);
// "GET_USERINFO_RESULT" with "success".
boost::json::object user_info_payload(const Profile& profile);
// "GET_REGISTER_RESULT" with "success", and the account's secret in "secret".
boost::json::object register_payload(const Profile& profile, const std::string& secret);

}  // namespace socket_game
