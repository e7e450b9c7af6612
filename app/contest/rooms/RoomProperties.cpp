/*
 * Makes the texts a contest room is matched on and the shared random values its bots play by. Draw
 * fills the values, Write turns them into one property text, and Read restores them on a device.
 * TableSeedOf hashes that same text with the room name, so equal inputs give equal seeds.
 */
#include "app/contest/rooms/RoomProperties.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

#include "app/contest/rooms/RoomEvents.h"
#include "rules/contest/BotDelays.h"

namespace contest {

std::string StakeText(double stake) { return fmt::format("{}", stake); }

std::string MatchKey(rules::contest::Variant mode, MyGameType type, double stake) {
  return std::string(ModeName(mode)) + std::string(TypeName(type)) + StakeText(stake);
}

BotValues BotValues::Draw(float turnSeconds, ludo::Random& random) {
  BotValues values;
  for (int k = 0; k < kCount; ++k) values.dice.push_back(random.between(1, 6));
  values.delays = rules::contest::BotDelays::draw(turnSeconds, random).seconds();
  return values;
}

std::string BotValues::Write() const {
  // Delays are cut to three decimals (1.23456 becomes 1.235), so devices agree on them only by
  // reading this text, not by keeping drawn values.
  return fmt::format("{};{:.3f}", fmt::join(dice, ","), fmt::join(delays, ","));
}

// Without exactly two halves both lists stay empty. A bad entry ends only its own list:
// "3,5,x,2;0.5" gives dice 3 and 5 and the delay 0.5.
BotValues BotValues::Read(const std::string& text) {
  BotValues values;
  const auto halves = SplitText(text);
  if (halves.size() != 2) return values;
  for (const std::string& die : SplitText(halves[0], ',')) {
    const auto value = ReadWhole(die);
    if (!value) break;
    values.dice.push_back(*value);
  }
  for (const std::string& delay : SplitText(halves[1], ',')) {
    float seconds = 0;
    const auto [end, error] = std::from_chars(delay.data(), delay.data() + delay.size(), seconds);
    if (error != std::errc{} || end != delay.data() + delay.size() || delay.empty()) break;
    values.delays.push_back(seconds);
  }
  return values;
}

std::uint64_t TableSeedOf(const std::string& botValuesText, const std::string& roomName) {
  // FNV-1a: stable across builds and platforms.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  // The "|" keeps "1" with "23" apart from "12" with "3".
  for (const char c : botValuesText + "|" + roomName) {
    // The cast matters for bytes above 127: where char is signed they would set the upper bits and
    // change the seed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace contest
