/*
 * Pins down how SendQueue tells its callers who must write and when it is full. A push reports
 * whether the caller has to start a writer, and the writer then calls take() until it comes back
 * empty, which ends the write in flight. The tests follow that cycle through ordering, limits,
 * byte budgets, sealing, closing and concurrent pushers.
 */
#include "server/transport/socketio/SendQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using transport::socketio::SendQueue;
using Push = SendQueue::Push;

// take() adds to the vector, so frames from several takes pile up in order. The last, empty take
// also ends the write in flight, so the next push on an open queue starts a writer again.
std::vector<std::string> drain(SendQueue& queue) {
  std::vector<std::string> frames;
  while (queue.take(frames, 1000)) {
  }
  return frames;
}

// One take: what the writer would send in one write.
std::vector<std::string> take_once(SendQueue& queue, std::size_t byte_budget) {
  // Without the closing empty take of drain(), the writer still counts as running after a take
  // that found frames.
  std::vector<std::string> frames;
  queue.take(frames, byte_budget);
  return frames;
}

TEST(SendQueue, OnlyThePushThatFindsNoWriterStartsOne) {
  SendQueue queue({10, 1000});
  EXPECT_EQ(queue.push("a"), Push::start_writer);
  EXPECT_EQ(queue.push("b"), Push::queued);
  EXPECT_EQ(drain(queue), (std::vector<std::string>{"a", "b"}));
  // take() came back empty, which ended the write in flight.
  EXPECT_EQ(queue.push("c"), Push::start_writer);
}

TEST(SendQueue, PushFrontGoesAheadOfQueuedFrames) {
  SendQueue queue({10, 1000});
  EXPECT_EQ(queue.push("event"), Push::start_writer);
  // Jumping the queue does not start a second writer: the one "event" started will send both.
  EXPECT_EQ(queue.push_front("connect"), Push::queued);
  EXPECT_EQ(drain(queue), (std::vector<std::string>{"connect", "event"}));
}

struct Bound {
  const char* name;
  SendQueue::Limits limits;
  // How many ten-byte frames are accepted before the next one overflows.
  int frames_that_fit;
};

class SendQueueBounds : public testing::TestWithParam<Bound> {};

TEST_P(SendQueueBounds, PassingABoundClosesTheQueue) {
  SendQueue queue(GetParam().limits);
  for (int i = 0; i < GetParam().frames_that_fit; ++i) {
    // The first push answers start_writer and the later ones queued, so the check just rules out
    // overflow.
    EXPECT_NE(queue.push("0123456789"), Push::overflow) << i;
  }
  EXPECT_EQ(queue.push("0123456789"), Push::overflow);
  // Closed and emptied: the memory is given back and nothing more is taken.
  EXPECT_EQ(queue.push("x"), Push::closed);
  EXPECT_TRUE(take_once(queue, 1000).empty());
}

// With 35 bytes, three frames make 30 and a fourth would make 40. With exactly 30 the third still
// fits, so the bound is inclusive.
INSTANTIATE_TEST_SUITE_P(Limits, SendQueueBounds,
                         testing::Values(Bound{"frames", {3, 1000}, 3},
                                         Bound{"bytes", {100, 35}, 3},
                                         Bound{"exact_bytes", {100, 30}, 3}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SendQueue, WritingFramesOutFreesRoom) {
  SendQueue queue({2, 1000});
  EXPECT_EQ(queue.push("a"), Push::start_writer);
  EXPECT_EQ(queue.push("b"), Push::queued);
  // A budget of 1 takes "a" alone, leaving one of two places free: "c" fills it and "d" overflows.
  ASSERT_EQ(take_once(queue, 1), std::vector<std::string>{"a"});
  EXPECT_EQ(queue.push("c"), Push::queued);
  EXPECT_EQ(queue.push("d"), Push::overflow);
}

TEST(SendQueue, OneTakeHoldsWhatFitsInTheBudgetButAlwaysOneFrame) {
  SendQueue queue({10, 1000});
  for (const char* frame : {"aaaa", "bb", "cccc", "dddddddd", "e"}) queue.push(frame);
  // 4 + 2 bytes meet the budget of 6 exactly. Next, "cccc" goes alone because 4 + 8 would pass it.
  EXPECT_EQ(take_once(queue, 6), (std::vector<std::string>{"aaaa", "bb"}));
  EXPECT_EQ(take_once(queue, 6), std::vector<std::string>{"cccc"});
  // Bigger than the budget alone: still taken, or the writer would stall.
  EXPECT_EQ(take_once(queue, 6), std::vector<std::string>{"dddddddd"});
  EXPECT_EQ(take_once(queue, 6), std::vector<std::string>{"e"});
  EXPECT_TRUE(take_once(queue, 6).empty());
  EXPECT_EQ(queue.push("f"), Push::start_writer);
}

TEST(SendQueue, SealKeepsWhatIsQueuedAndCloseDropsIt) {
  SendQueue sealed({10, 1000});
  ASSERT_EQ(sealed.push("a"), Push::start_writer);
  sealed.seal();
  EXPECT_EQ(sealed.push("b"), Push::closed);
  EXPECT_EQ(drain(sealed), std::vector<std::string>{"a"});

  SendQueue closed({10, 1000});
  ASSERT_EQ(closed.push("a"), Push::start_writer);
  closed.close();
  EXPECT_EQ(closed.push("b"), Push::closed);
  EXPECT_TRUE(drain(closed).empty());
}

TEST(SendQueue, ReplaceAllLeavesOnlyTheNewFrame) {
  SendQueue queue({10, 1000});
  ASSERT_EQ(queue.push("event 1"), Push::start_writer);
  ASSERT_EQ(queue.push("event 2"), Push::queued);
  // The writer started by "event 1" is still in flight, so it will carry the refusal.
  EXPECT_EQ(queue.replace_all("refusal"), Push::queued);
  EXPECT_EQ(drain(queue), std::vector<std::string>{"refusal"});
}

TEST(SendQueue, ConcurrentPushersStartExactlyOneWriterPerIdlePeriod) {
  SendQueue queue({100000, 100000000});
  std::atomic<int> starts{0};
  std::vector<std::thread> pushers;
  for (int t = 0; t < 4; ++t) {
    pushers.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        if (queue.push("f") == Push::start_writer) ++starts;
      }
    });
  }
  for (auto& thread : pushers) thread.join();
  // Nobody takes while the threads push, so the whole run is one idle period ended by a single
  // push.
  EXPECT_EQ(starts.load(), 1);
  EXPECT_EQ(drain(queue).size(), 4000U);
}

}  // namespace
