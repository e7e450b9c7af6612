#pragma once
// A member's event budget: `burst` events at once, refilled at `per_second` events a second from
// the times the caller passes. Kept in thousandths of an event so the refill is exact in integers.

#include <cstdint>

#include "rooms/Time.h"

namespace rooms {

class TokenBucket {
 public:
  // Starts full at `now`. `per_second` and `burst` must be 1 or more.
  TokenBucket(int per_second, int burst, Millis now);

  // Takes one event from the budget at `now`; false (and nothing taken) when it is spent.
  // A time earlier than the last one seen adds nothing.
  bool take(Millis now);

 private:
  void refill(Millis now);

  std::int64_t per_second_;
  std::int64_t capacity_;  // thousandths
  std::int64_t level_;     // thousandths
  Millis last_;
};

}  // namespace rooms
