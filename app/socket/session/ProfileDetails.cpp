#include "app/socket/session/ProfileDetails.h"

#include "app/socket/session/GameManager.h"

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

UserDetail detail_of(const GameManager& s) {
  return UserDetail{s.UserName,      s.UserID,       s.AvatarURL,          s.Points,
                    s.Level,         s.Referral_count, s.Online_Multiplayer, s.Friend_Multiplayer,
                    s.TokensCaptued, s.WonStreaks};
}

void take_profile(GameManager& s, const UserDetail& d) {
  s.UserName = d.username;
  s.UserID = d.userid;
  s.AvatarURL = d.photoURL;
  s.Points = d.points;
  s.Level = d.level;
  s.Referral_count = d.referral_count;
  s.Online_Multiplayer = d.online_multiplayer;
  s.Friend_Multiplayer = d.friend_multiplayer;
  s.TokensCaptued = d.tokens_captured;
  s.WonStreaks = d.won_streaks;
}

}  // namespace offlineplay
