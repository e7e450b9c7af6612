#pragma once
// How many times each key (a phone number, a client address) was counted inside a sliding
// window, with a limit per key. Memory follows the counts still inside the window: every count is
// queued in time order and dropped once it leaves the window, so expiry never scans all keys.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

namespace auth {

class WindowCounts {
 public:
  WindowCounts(int limit, std::int64_t window_seconds) : limit_(limit), window_(window_seconds) {}

  // Forgets the counts that left the window by `now`.
  void expire(std::int64_t now);
  // True when `key` has reached the limit; asking adds nothing.
  bool full(const std::string& key) const;
  void count(const std::string& key, std::int64_t now);

  std::size_t keys() const { return times_.size(); }

 private:
  const int limit_;
  const std::int64_t window_;
  std::unordered_map<std::string, std::deque<std::int64_t>> times_;
  std::deque<std::pair<std::int64_t, std::string>> order_;  // every count, oldest first
};

}  // namespace auth
