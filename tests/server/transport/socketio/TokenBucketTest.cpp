#include "server/transport/socketio/TokenBucket.h"

#include <gtest/gtest.h>

namespace {

using transport::socketio::TokenBucket;
using std::chrono::milliseconds;

// How many of `count` packets sent `gap` apart the bucket lets through.
int passed(TokenBucket& bucket, TokenBucket::Clock::time_point& now, int count, milliseconds gap) {
  int ok = 0;
  for (int i = 0; i < count; ++i) {
    if (bucket.try_take(now)) ++ok;
    now += gap;
  }
  return ok;
}

TEST(TokenBucket, BurstPassesThenTheRateRefills) {
  TokenBucket bucket(50, 100);
  TokenBucket::Clock::time_point now{};
  EXPECT_EQ(passed(bucket, now, 150, milliseconds(0)), 100);
  // 50 a second: one token every 20 ms, whole tokens only.
  now += milliseconds(19);
  EXPECT_FALSE(bucket.try_take(now));
  now += milliseconds(1);
  EXPECT_TRUE(bucket.try_take(now));
  EXPECT_FALSE(bucket.try_take(now));
}

TEST(TokenBucket, SteadyTrafficAtTheRateNeverRunsDry) {
  TokenBucket bucket(50, 1);
  TokenBucket::Clock::time_point now{};
  EXPECT_EQ(passed(bucket, now, 1000, milliseconds(20)), 1000);
}

TEST(TokenBucket, IdleTimeRefillsNoMoreThanTheBurst) {
  TokenBucket bucket(50, 10);
  TokenBucket::Clock::time_point now{};
  EXPECT_EQ(passed(bucket, now, 10, milliseconds(0)), 10);
  now += std::chrono::hours(1);
  EXPECT_EQ(passed(bucket, now, 20, milliseconds(0)), 10);
}

TEST(TokenBucket, TimeGoingBackwardsRefillsNothing) {
  TokenBucket bucket(1000, 2);
  TokenBucket::Clock::time_point now = TokenBucket::Clock::time_point{} + std::chrono::seconds(10);
  EXPECT_TRUE(bucket.try_take(now));
  EXPECT_TRUE(bucket.try_take(now));
  EXPECT_FALSE(bucket.try_take(now - std::chrono::seconds(5)));
  // The clock came back to where it was: still no time has passed since the last refill.
  EXPECT_FALSE(bucket.try_take(now));
}

}  // namespace
