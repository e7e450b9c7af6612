/*
 * Generates repeatable pseudo-random numbers from four 64-bit words of state: reseed fills them,
 * next advances them, and range and value each shape its output.
 */
#include "common/Random.h"

namespace ludo {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 Uint128;

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max_exclusive) {
  // An empty range consumes no draw, so the sequence does not advance.
  if (max_exclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
  // Lemire's method with rejection: unbiased for every span.
  std::uint64_t threshold = (0 - span) % span;
  for (;;) {
    // The high half is the offset in [0, span) and the low half decides rejection: for span 6 the
    // threshold is 4, so low halves 0 to 3 are drawn again.
    const Uint128 product = static_cast<Uint128>(next()) * span;
    if (static_cast<std::uint64_t>(product) >= threshold) {
      return static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
    }
  }
}

// Keeps the top 53 bits, as many as a double holds exactly, so 1.0 is never reached.
double Random::value() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace ludo
