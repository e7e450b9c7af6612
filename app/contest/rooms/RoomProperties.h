#pragma once
// The custom properties of a contest room: the match key public rooms are matched on ("m"), the
// shared bot values ("bt"), the first seat ("fp") and a private room's stake ("pc").

#include <cstdint>
#include <string>
#include <vector>

#include "app/contest/MyGameType.h"
#include "common/Random.h"
#include "rules/contest/GameState.h"

namespace contest {

inline constexpr const char* kMatchKey = "m";
inline constexpr const char* kVisibleKey = "v";
inline constexpr const char* kBotValuesKey = "bt";
inline constexpr const char* kFirstPlayerKey = "fp";
inline constexpr const char* kPrivateStakeKey = "pc";

// Mode name, type name and stake run together: ClassicTwoPlayer10.
std::string MatchKey(rules::contest::Variant mode, MyGameType type, double stake);
std::string StakeText(double stake);

// The values the room's creator draws once for every device of the table: 100 dice values and
// 100 bot delays. Written "v,v,...;d,d,..." with a "." decimal point whatever the device's locale.
struct BotValues {
  static constexpr int kCount = 100;
  std::vector<int> dice;
  std::vector<float> delays;

  static BotValues Draw(float turnSeconds, ludo::Random& random);
  std::string Write() const;
  // Entries that do not read as numbers end the list there.
  static BotValues Read(const std::string& text);
};

// The seed of the bots' generator, the same on every device that read the same text.
std::uint64_t TableSeedOf(const std::string& botValuesText, const std::string& roomName);

}  // namespace contest
