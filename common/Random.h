#pragma once
// A small seedable generator (xoshiro256**) whose sequence is the same on every platform and
// standard library, so a seed replays the same game in the app, the server and the benchmarks.

#include <cstdint>

namespace ludo {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }

  void reseed(std::uint64_t seed);

  std::uint64_t next();

  // Uniform integer in [min, max_exclusive); returns min when the range is empty.
  int range(int min, int max_exclusive);

  // Uniform float in [0, 1).
  double value();

 private:
  std::uint64_t s_[4]{};
};

}  // namespace ludo
