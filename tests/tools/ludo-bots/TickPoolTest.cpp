// The pool behind a fleet frame: every index once per round, the round over when for_each
// returns, whatever the number of indices against the number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/ludo-bots/TickPool.h"

namespace {

TEST(TickPool, EveryIndexRunsOncePerRoundAndTheRoundIsOverOnReturn) {
  for (const int helpers : {0, 1, 3}) {
    bots::TickPool pool(helpers);
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{500}}) {
      std::vector<std::atomic<int>> calls(count);
      for (int round = 1; round <= 20; ++round) {
        pool.for_each(count, [&](std::size_t i) {
          if (i % 7 == 0) std::this_thread::yield();  // uneven work, so threads overtake each other
          calls[i].fetch_add(1);
        });
        for (std::size_t i = 0; i < count; ++i)
          ASSERT_EQ(calls[i].load(), round) << "index " << i << " of " << count << ", " << helpers << " helpers";
      }
    }
  }
}

TEST(TickPool, SpreadsALongRoundOverItsThreads) {
  bots::TickPool pool(3);
  std::mutex mutex;
  std::vector<std::thread::id> seen;
  std::atomic<int> waiting{0};
  // Each of the first four indices waits until four are running at once: only four threads can.
  pool.for_each(4, [&](std::size_t) {
    {
      std::lock_guard lock(mutex);
      seen.push_back(std::this_thread::get_id());
    }
    waiting.fetch_add(1);
    while (waiting.load() < 4) std::this_thread::yield();
  });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 4);
}

}  // namespace
