/*
 * Looks up the prize belonging to a stake and checks the settings for values the rooms cannot work
 * with. The check stops at the first problem and returns it as text.
 */
#include "server/socket_game/rooms/RoomConfig.h"

#include <fmt/format.h>

namespace socket_game {

std::optional<std::int64_t> RoomConfig::prize_for(std::int64_t stake) const {
  for (const StakeStep& step : stakes)
    if (step.stake == stake) return step.prize;
  return std::nullopt;
}

std::optional<std::string> RoomConfig::invalid_setting() const {
  if (stakes.empty()) return "the stake table is empty";
  for (std::size_t i = 0; i < stakes.size(); ++i) {
    const StakeStep& step = stakes[i];
    if (step.stake < 0 || step.prize < 0) return fmt::format("stake step {} has a negative amount", i);
    // A two-seat room has the smallest pot; a prize above it would pay out more than was taken.
    if (step.prize > 2 * step.stake)
      return fmt::format("stake step {}: prize {} exceeds the pot {}", i, step.prize, 2 * step.stake);
    // Comparing with the earlier steps is enough to find each pair. Unique stakes matter because
    // prize_for returns the first match. By the pot check above, stake 100 allows a prize up to
    // 200, and stake 0 only a prize of 0.
    for (std::size_t j = 0; j < i; ++j)
      if (stakes[j].stake == step.stake) return fmt::format("stake {} is listed twice", step.stake);
  }
  if (max_rooms == 0) return "max_rooms must be above 0";
  const auto positive = [](std::chrono::milliseconds wait) { return wait.count() > 0; };
  if (!positive(start_wait) || !positive(copy_wait) || !positive(reconnect_grace) ||
      !positive(empty_room_ttl) || !positive(finished_room_ttl))
    return "every room wait must be above 0";
  return std::nullopt;
}

}  // namespace socket_game
