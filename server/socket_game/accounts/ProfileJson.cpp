/*
 * Turns a stored Profile into the JSON payloads sent to the client. Login and user info share
 * wire_profile, so a player's card looks the same in both; the sign-up answer carries only name,
 * id, points and referral code, plus the secret.
 */
#include "server/socket_game/accounts/ProfileJson.h"

#include "protocol/socket/LobbyResults.h"
#include "server/socket_game/Replies.h"

namespace socket_game {

namespace {

int wire(std::int64_t value) { return static_cast<int>(wire_number(value)); }

protocol::socket::Profile wire_profile(const Profile& p) {
  const auto& s = p.stats;
  // Filled by position, so the order must follow the catalogue's fields: two swapped counters
  // would still compile. The id travels as text.
  return {p.name,
          std::to_string(p.id),
          p.photo_url,
          wire(p.points),
          wire(p.level),
          wire(p.referral_count),
          {wire(s.online_played), wire(s.online_won)},
          {wire(s.friend_played), wire(s.friend_won)},
          {wire(s.captured_mine), wire(s.captured_opponents)},
          {wire(s.streak_current), wire(s.streak_best)}};
}

}  // namespace

boost::json::object login_payload(const Profile& profile) {
  return protocol::socket::to_payload(protocol::socket::LoginResult{protocol::socket::kSuccess, wire_profile(profile), profile.referral_code});
}

boost::json::object user_info_payload(const Profile& profile) {
  return protocol::socket::to_payload(protocol::socket::UserInfoResult{protocol::socket::kSuccess, wire_profile(profile)});
}

boost::json::object register_payload(const Profile& profile, const std::string& secret) {
  auto payload = protocol::socket::to_payload(protocol::socket::RegisterResult{protocol::socket::kSuccess, profile.name, std::to_string(profile.id),
                                                         wire(profile.points), profile.referral_code});
  // Added by hand after the conversion; the other payloads have no such key, since Profile doesn't
  // hold the secret.
  payload["secret"] = secret;
  return payload;
}

}  // namespace socket_game
