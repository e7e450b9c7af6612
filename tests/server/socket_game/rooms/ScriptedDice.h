#pragma once
// A DieSource that hands out the values a test scripts, in order, then 0s (die 1) once they run
// out; every draw is recorded.

#include <deque>
#include <mutex>
#include <vector>

#include "server/socket_game/rooms/DieSource.h"

namespace rooms_test {

class ScriptedDice final : public socket_game::DieSource {
 public:
  // Values are draws in [0, bound): a die of d is scripted as d - 1.
  void script(std::initializer_list<std::uint32_t> draws) {
    std::lock_guard lock(mutex_);
    draws_.insert(draws_.end(), draws);
  }
  // Scripts the next dice as they will show (1-6).
  void dice(std::initializer_list<int> faces) {
    std::lock_guard lock(mutex_);
    for (const int face : faces) draws_.push_back(static_cast<std::uint32_t>(face - 1));
  }

  std::uint32_t uniform(std::uint32_t bound) override {
    std::lock_guard lock(mutex_);
    std::uint32_t value = 0;
    if (!draws_.empty()) {
      value = draws_.front() % bound;
      draws_.pop_front();
    }
    bounds_.push_back(bound);
    return value;
  }

  std::vector<std::uint32_t> bounds() const {
    std::lock_guard lock(mutex_);
    return bounds_;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::uint32_t> draws_;
  std::vector<std::uint32_t> bounds_;
};

}  // namespace rooms_test
