/*
 * Flattens an account and its nested statistics into the lobby request by position, so the order
 * of the values must follow the request's fields.
 */
#include "app/socket/session/PlayerRecord.h"

#include "app/socket/session/GameManager.h"
#include "protocol/socket/AvatarKey.h"

namespace offlineplay {

protocol::socket::UpdateUserInfoRequest PlayerRecord(const PlayerAccount& a) {
  const PlayerStatistics& s = a.statistics;
  // The avatar key is filled only while avatar_url is empty; with a picture address it goes out
  // empty.
  return {a.name,
          a.points,
          a.level,
          s.online.played,
          s.online.won,
          s.friends.played,
          s.friends.won,
          s.tokens_captured.mine,
          s.tokens_captured.opponents,
          s.won_streaks.current,
          s.won_streaks.best,
          a.avatar_url.empty() ? protocol::socket::avatar_key(a.avatar_image) : std::string{}};
}

protocol::socket::UpdateUserInfoRequest PlayerRecord(const GameManager& session) { return PlayerRecord(session.account); }

}  // namespace offlineplay
