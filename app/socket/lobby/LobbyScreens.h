#pragma once
// The lobby screens a RoomManager drives when their results arrive. Each is a callback that the
// menu's builder sets once the screen exists; an unset one is skipped.

#include <functional>
#include <string>
#include <vector>

#include "protocol/socket/LobbyResults.h"

namespace offlineplay {

// A room member the search screen shows: downloaded `photo` when there is one, else `avatar`.
struct FoundPlayer {
  std::string name;
  std::string photo;
  std::string avatar;  // picture of the chosen built-in avatar; empty for none
};

struct LobbyScreens {
  // Share panel: a private room was created; its code is the table choice's private room code.
  std::function<void()> show_room_code;
  // Search screen: show the member in opponent slot `index` + 1 (OnFindPlayer).
  std::function<void(int index, const FoundPlayer& member)> find_player;
  // Search screen: opponent `index` left the room (OnLeavePlayer, if the screen is open).
  std::function<void(int index)> leave_player;
  // Search screen: the room is complete and the stake paid (searching = true).
  std::function<void()> room_complete;
  // Private join screen: the room's settings arrived and the join was sent (joinStart).
  std::function<void()> private_join_started;
  // Rank list: the users in the server's order (InitUI).
  std::function<void(const std::vector<protocol::socket::RankedUser>& users)> rank_list;
  // Spin panel: allowed now, or the time until the next spin.
  std::function<void(bool allowed, int hours, int minutes, int seconds)> spin;
  // Referral code screen: the server's verdict on the typed code (SetResult).
  std::function<void(const std::string& result)> referral_result;
  // Profile header: the coins counter counts up from `from` to `to`.
  std::function<void(int from, int to)> count_up_coins;
  // Tournament list: the rows to show; none when the server has no tournaments.
  std::function<void(const std::vector<protocol::socket::Tournament>& rows)> tournaments;
};

}  // namespace offlineplay
