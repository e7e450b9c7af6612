#pragma once
// FNV-1a over values fed byte by byte, lowest byte first: the same hash of a game state on
// every platform, compiler and build, which replays and cross-device checks compare.

#include <cstdint>

namespace ludo {

class StableHash {
 public:
  void add(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xFFu;
      hash_ *= 0x100000001B3ull;
    }
  }
  void add(bool value) { add(value ? 1u : 0u, 1); }
  void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), 4); }
  void add(std::uint32_t value) { add(static_cast<std::uint64_t>(value), 4); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace ludo
