#pragma once
// The enumerations and small records of the socket-table session. Member names double as text:
// modes and variants travel on the socket by name, colours fill picture names.

#include <array>
#include <string>
#include <string_view>

namespace offlineplay {

enum class WIFI : int { offline = 0, online = 1, vsComputer = 2, privateRoom = 3 };
enum class GameMode : int { classic = 0, quick = 1, arrow = 2 };
enum class GamePlayType : int { two = 2, three = 3, four = 4, five = 5, six = 6 };
enum class PlayerType : int { blue = 1, red = 2, green = 3, yellow = 4, purple = 5, orange = 6 };
enum class LOGIN_MODE : int { facebook = 0, google = 1, guest = 2, phone = 3 };

std::string_view name_of(WIFI mode);
std::string_view name_of(GameMode variant);
std::string_view name_of(PlayerType colour);

// Online modes talk to the game server; local modes run on this device only.
inline bool is_online(WIFI mode) { return mode == WIFI::online || mode == WIFI::privateRoom; }

// Device settings, all off until something turns them on.
struct Setting {
  bool music = false;
  bool sound = false;
  bool vibration = false;
  bool notification = false;

  friend bool operator==(const Setting&, const Setting&) = default;
};

struct HistoryPlay {
  int played = 0;
  int won = 0;
};

struct HistoryToken {
  int mine = 0;
  int opponents = 0;
};

struct HistoryWonStreaks {
  int current = 0;
  int best = 0;
};

// One room member as the lobby receives it.
struct UserInfo {
  std::string name;
  int points = 0;
  int level = 0;
  std::string avatar;  // picture of the built-in avatar the member chose; empty for none
};

// What the profile card of a seat shows.
struct UserDetail {
  std::string username;
  std::string userid;
  std::string photoURL;
  int points = 0;
  int level = 0;
  int referral_count = 0;
  HistoryPlay online_multiplayer;
  HistoryPlay friend_multiplayer;
  HistoryToken tokens_captured;
  HistoryWonStreaks won_streaks;
};

}  // namespace offlineplay
