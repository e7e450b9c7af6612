/*
 * Turns a stored profile into the JSON answers to login, profile look-up and registration. The
 * first two share one conversion of the full record; registration sends a few fields and the
 * secret.
 */
#include "server/game/accounts/ProfileJson.h"

#include "common/lobby/LobbyResults.h"
#include "server/game/Replies.h"

namespace game_server {

namespace {

// Figures are 64-bit in the store and int in the answers, so each passes through wire_number
// before the cast.
int wire(std::int64_t value) { return static_cast<int>(wire_number(value)); }

// Initialised by position: two swapped figures would still compile and reach the client under the
// wrong names.
lobby::Profile wire_profile(const Profile& p) {
  const auto& s = p.stats;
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
  return lobby::to_payload(lobby::LoginResult{lobby::kSuccess, wire_profile(profile), profile.referral_code});
}

boost::json::object user_info_payload(const Profile& profile) {
  return lobby::to_payload(lobby::UserInfoResult{lobby::kSuccess, wire_profile(profile)});
}

boost::json::object register_payload(const Profile& profile, const std::string& secret) {
  auto payload = lobby::to_payload(lobby::RegisterResult{lobby::kSuccess, profile.name, std::to_string(profile.id),
                                                         wire(profile.points), profile.referral_code});
  // Added by hand after the conversion; the other two payloads never carry it.
  payload["secret"] = secret;
  return payload;
}

}  // namespace game_server
