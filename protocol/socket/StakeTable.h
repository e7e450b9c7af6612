#pragma once
// The stakes a socket-table room can be opened with and what each pays out, known alike to the
// game server (which charges and pays by it), the lobby screen (which offers its steps) and the
// bots. The free step is the server's: a room without a stake.

#include <array>
#include <cstdint>
#include <optional>

namespace protocol::socket {

// A room opened with `stake` pays out `prize` in all.
struct StakeStep {
  std::int64_t stake = 0;
  std::int64_t prize = 0;
};

// No prize exceeds the pot of a two-seat room.
inline constexpr std::array<StakeStep, 6> kStakeTable{{
    {0, 0}, {50, 90}, {100, 180}, {500, 900}, {1000, 1800}, {5000, 9000}}};

// The prize that goes with `stake` in the standard table, or nothing when it is not there.
constexpr std::optional<std::int64_t> standard_prize(std::int64_t stake) {
  for (const StakeStep& step : kStakeTable)
    if (step.stake == stake) return step.prize;
  return std::nullopt;
}

}  // namespace protocol::socket
