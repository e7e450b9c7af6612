/*
 * Copies profile values between the server's message, the seat card and the account. UserDetail is
 * the middle form: a server profile is turned into one first, and take_profile then writes it into
 * the account.
 */
#include "app/socket/session/ProfileDetails.h"

namespace offlineplay {

UserDetail detail_of(const protocol::socket::Profile& p) {
  return UserDetail{.username = p.username,
                    .userid = p.userid,
                    .photoURL = p.photo,
                    .points = p.points,
                    .level = p.level,
                    .referral_count = p.referral_count,
                    .online_multiplayer = {p.online_multiplayer.played, p.online_multiplayer.won},
                    .friend_multiplayer = {p.friend_multiplayer.played, p.friend_multiplayer.won},
                    .tokens_captured = {p.tokens_captured.mine, p.tokens_captured.opponents},
                    .won_streaks = {p.won_streaks.current, p.won_streaks.best}};
}

UserDetail detail_of(const PlayerAccount& a) {
  const PlayerStatistics& s = a.statistics;
  // Filled by position in UserDetail's declaration order; the first three values are all strings,
  // so swapping them would still compile.
  return UserDetail{a.name,   a.id,       a.avatar_url,        a.points,      a.level, a.referral_count,
                    s.online, s.friends, s.tokens_captured, s.won_streaks};
}

void take_profile(PlayerAccount& a, const UserDetail& d) {
  a.name = d.username;
  a.id = d.userid;
  a.avatar_url = d.photoURL;
  a.points = d.points;
  a.level = d.level;
  a.referral_count = d.referral_count;
  // Replaces all four groups of counters together. What UserDetail does not carry, such as
  // referral_code, avatar_image and route, stays in the account.
  a.statistics = {d.online_multiplayer, d.friend_multiplayer, d.tokens_captured, d.won_streaks};
}

}  // namespace offlineplay
