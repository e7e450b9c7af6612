/*
 * Adds up the per-thread counters, subtracts one snapshot from another, and picks quantiles out of
 * raw samples.
 */
#include "LoadStats.h"

#include <algorithm>
#include <cmath>

namespace game_load {

void ThreadStats::note_problem(const std::string& what) {
  if (first_problem.empty()) first_problem = what;
}

Totals Totals::of(const std::vector<ThreadStats*>& threads) {
  Totals sum;
  // Relaxed reads suffice for plain counts, but a sum taken while threads run is not one exact
  // instant: a message may be in one counter and not yet in another.
  const auto read = [](const std::atomic<std::uint64_t>& counter) { return counter.load(std::memory_order_relaxed); };
  for (const ThreadStats* t : threads) {
    sum.sent += read(t->sent);
    sum.received += read(t->received);
    sum.turns += read(t->turns);
    sum.games += read(t->games);
    sum.refused += read(t->refused);
    sum.closed += read(t->closed);
    sum.turn_disagreements += read(t->turn_disagreements);
  }
  return sum;
}

Totals Totals::operator-(const Totals& earlier) const {
  // Values follow the declaration order of the fields in Totals. The earlier snapshot must really
  // be the older one, or the unsigned differences wrap round.
  return {sent - earlier.sent,       received - earlier.received, turns - earlier.turns,
          games - earlier.games,     refused - earlier.refused,   closed - earlier.closed,
          turn_disagreements - earlier.turn_disagreements};
}

std::uint32_t quantile(std::vector<std::uint32_t>& samples, double q) {
  if (samples.empty()) return 0;
  // Nearest rank, counted from 1: for 10 samples q 0.5 gives rank 5, index 4, and q 0.999 gives
  // rank 10, the largest. The clamp below keeps q 0 from giving rank 0.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size()))) ;
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, samples.size()) - 1);
  // Puts just this one element in its sorted place, which is cheaper than a full sort.
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

}  // namespace game_load
