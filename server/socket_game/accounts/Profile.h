#pragma once
// An account as the server holds it, without its secret.

#include <cstdint>
#include <string>

namespace socket_game {

struct GameStats {
  std::int64_t online_played = 0;
  std::int64_t online_won = 0;
  std::int64_t friend_played = 0;
  std::int64_t friend_won = 0;
  std::int64_t captured_mine = 0;
  std::int64_t captured_opponents = 0;
  std::int64_t streak_current = 0;
  std::int64_t streak_best = 0;
};

struct Profile {
  std::int64_t id = 0;
  std::string name;
  std::string sign_route;  // "" guest, "google", "facebook", "phone"
  std::string referral_code;
  std::string photo_url;
  std::string avatar;  // key of the built-in avatar chosen; empty for none
  std::int64_t points = 0;
  std::int64_t level = 0;
  std::int64_t referral_count = 0;
  GameStats stats;
};

}  // namespace socket_game
