#pragma once
// The lobby's limits: what a spin, a rewarded video and a referral may pay, how often, and how
// large a profile picture may be. Settings of the server, never figures a client sends.

#include <cstddef>
#include <cstdint>

namespace socket_game {

struct LobbyRules {
  std::int64_t signup_points = 1000;
  std::int64_t spin_period_seconds = 24 * 3600;  // one spin per period, from the spin granted
  std::int64_t spin_max_prize = 1000;            // the wheel's largest sector
  std::int64_t video_reward = 300;               // one completed rewarded video
  std::int64_t videos_per_day = 5;               // per UTC day
  std::int64_t referral_reward = 200;            // to the new player and to the code's owner
  std::size_t photo_max_bytes = 256 * 1024;      // decoded picture
  std::int64_t rank_list_size = 50;
};

}  // namespace socket_game
