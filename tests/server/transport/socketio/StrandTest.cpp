/*
 * Checks strands on a real server with four threads: jobs run one at a time and in the order their
 * thread posted them, timers fire on the strand, a cancel beats an expired timer, and posts after
 * a stop do nothing. The fixture starts a fresh server for each test, and the test takes its
 * strand from it. Jobs hold the test's locals by reference, so tests wait on a counter or promise
 * before reading them.
 */
#include "server/transport/socketio/Strand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "server/transport/socketio/Server.h"
#include "tests/interop/Eventually.h"
#include "tests/interop/RecordingHandler.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kWait{5000};

class StrandOnServer : public testing::Test {
 protected:
  void SetUp() override {
    transport::socketio::ServerConfig config;
    // With a single thread, jobs could not overlap even without a strand, so the overlap test
    // needs several.
    config.threads = 4;
    server_ = std::make_unique<transport::socketio::Server>(config, handler_);
    ASSERT_TRUE(server_->start());
  }

  // Members are destroyed in reverse order, so the server goes before the handler it was given.
  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
};

TEST_F(StrandOnServer, JobsFromManyThreadsNeverOverlapAndKeepEachPostersOrder) {
  const transport::socketio::Strand strand = server_->make_strand();
  // Plain ints: only the strand touches them, so a data race here is a strand fault (and ASan/TSan
  // builds would see it).
  int busy = 0;
  bool overlapped = false;
  std::vector<std::vector<int>> seen(4);
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        // t and i are copied because the job may run after the loop has moved on or the posting
        // thread has ended.
        strand.post([&, t, i] {
          if (++busy > 1) overlapped = true;
          seen[static_cast<std::size_t>(t)].push_back(i);
          --busy;
          ++done;
        });
      }
    });
  }
  for (auto& poster : posters) poster.join();
  ASSERT_TRUE(interop::eventually([&] { return done.load() == 2000; }, kWait));
  // The count reaches 2000 inside the last job; a further job can run only once that one has
  // returned.
  std::promise<void> flushed;
  strand.post([&] { flushed.set_value(); });
  ASSERT_EQ(flushed.get_future().wait_for(kWait), std::future_status::ready);
  EXPECT_FALSE(overlapped);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), 500U);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  }
}

TEST_F(StrandOnServer, TimersRunOnTheStrandUnlessCancelled) {
  const transport::socketio::Strand strand = server_->make_strand();
  std::promise<bool> fired;
  std::atomic<bool> cancelled_ran{false};
  const auto cancelled = strand.post_after(milliseconds(50), [&] { cancelled_ran = true; });
  cancelled.cancel();
  // Fires 50 ms after the cancelled timer was due, so that one has had its chance to run.
  strand.post_after(milliseconds(100), [&] { fired.set_value(strand.running_in_this_thread()); });
  auto result = fired.get_future();
  ASSERT_EQ(result.wait_for(kWait), std::future_status::ready);
  EXPECT_TRUE(result.get());
  EXPECT_FALSE(cancelled_ran.load());
  EXPECT_FALSE(strand.running_in_this_thread());
}

TEST_F(StrandOnServer, CancelFromTheStrandBeatsAnExpiredTimer) {
  const transport::socketio::Strand strand = server_->make_strand();
  std::atomic<bool> ran{false};
  std::promise<void> finished;
  strand.post([&] {
    const auto timer = strand.post_after(milliseconds(0), [&] { ran = true; });
    // Let the timer expire while this job still holds the strand, then cancel it.
    std::this_thread::sleep_for(milliseconds(20));
    timer.cancel();
    // The extra 30 ms give a wrongly surviving timer job time to show itself.
    strand.post_after(milliseconds(30), [&] { finished.set_value(); });
  });
  ASSERT_EQ(finished.get_future().wait_for(kWait), std::future_status::ready);
  EXPECT_FALSE(ran.load());
}

TEST_F(StrandOnServer, JobsAfterStopAreDroppedAndAStrandMayOutliveTheServer) {
  const transport::socketio::Strand strand = server_->make_strand();
  server_->stop();
  std::atomic<bool> ran{false};
  strand.post([&] { ran = true; });
  const auto timer = strand.post_after(milliseconds(1), [&] { ran = true; });
  server_.reset();
  timer.cancel();
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_FALSE(ran.load());
}

}  // namespace
