#pragma once
// The signed-in player as the game server knows them, with how this run signed in. Filled by the
// sign-in screens, shown by the profile screens, paid and charged by the lobby and the table.

#include <string>

#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

// The built-in picture shown as the player's own until one is chosen or downloaded.
inline constexpr const char* kBuiltInAvatar = "Avatar1";

// The player's lifetime counters, kept by the server.
struct PlayerStatistics {
  HistoryPlay online;   // public online rooms
  HistoryPlay friends;  // private rooms
  HistoryToken tokens_captured;
  HistoryWonStreaks won_streaks;  // runs of online wins
};

struct PlayerAccount {
  std::string name;  // identifies the player in every socket message
  std::string id;
  std::string avatar_url;                    // empty: avatar_image is shown
  std::string avatar_image = kBuiltInAvatar;
  int points = 0;  // the coin balance
  int level = 0;
  std::string referral_code;
  int referral_count = 0;
  PlayerStatistics statistics;

  LOGIN_MODE route = LOGIN_MODE::guest;
  bool signed_in = false;           // a sign-in completed during this run
  bool switch_to_google = false;    // asked for in the settings, carried through a menu reload
  bool switch_to_facebook = false;
  bool spin_due = false;  // the server allowed a spin of the bonus wheel not taken yet
};

}  // namespace offlineplay
