// The event budget: a burst at once, then the steady rate, from the times passed in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/TokenBucket.h"

namespace rooms {
namespace {

TEST(RoomsModelTokenBucket, AllowsTheBurstThenTheRate) {
  struct Take {
    Millis at;
    bool allowed;
  };
  // Four a second, two at once.
  const std::vector<Take> takes = {
      {0, true},      {0, true},      {0, false},       // the burst
      {249, false},   {250, true},    {250, false},     // a quarter second gives one
      {10'000, true}, {10'000, true}, {10'000, false},  // a long pause fills no more than the burst
      {9'000, false},                                   // time going back gives nothing
      {10'250, true},
  };
  TokenBucket bucket(4, 2, 0);
  for (const Take& take : takes) EXPECT_EQ(bucket.take(take.at), take.allowed) << "at " << take.at;
}

TEST(RoomsModelTokenBucket, AHugeGapDoesNotOverflow) {
  TokenBucket bucket(1000, 1, 0);
  EXPECT_TRUE(bucket.take(0));
  EXPECT_TRUE(bucket.take(INT64_MAX / 2));
  EXPECT_FALSE(bucket.take(INT64_MAX / 2));
}

}  // namespace
}  // namespace rooms
