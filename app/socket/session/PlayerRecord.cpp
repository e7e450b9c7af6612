#include "app/socket/session/PlayerRecord.h"

#include "app/socket/session/GameManager.h"

namespace offlineplay {

protocol::socket::UpdateUserInfoRequest PlayerRecord(const GameManager& s) {
  return {s.UserName,
          s.Points,
          s.Level,
          s.Online_Multiplayer.played,
          s.Online_Multiplayer.won,
          s.Friend_Multiplayer.played,
          s.Friend_Multiplayer.won,
          s.TokensCaptued.mine,
          s.TokensCaptued.opponents,
          s.WonStreaks.current,
          s.WonStreaks.best};
}

}  // namespace offlineplay
