/*
 * Waits the given seconds, or one frame when not positive, then calls back.
 */
#include "app/contest/rooms/Delayed.h"

namespace contest {

engine::Sequence Delayed(double seconds, std::function<void()> then) {
  if (seconds > 0) {
    co_await engine::wait(seconds);
  } else {
    co_await engine::next_frame();
  }
  then();
}

}  // namespace contest
