#include "server/auth/WindowCounts.h"

#include <algorithm>

namespace auth {

void WindowCounts::expire(std::int64_t now) {
  while (!order_.empty() && order_.front().first + window_ <= now) {
    const auto it = times_.find(order_.front().second);
    if (it != times_.end()) {
      it->second.pop_front();
      if (it->second.empty()) times_.erase(it);
    }
    order_.pop_front();
  }
}

bool WindowCounts::full(const std::string& key) const {
  const auto it = times_.find(key);
  return it != times_.end() && static_cast<int>(it->second.size()) >= limit_;
}

void WindowCounts::count(const std::string& key, std::int64_t now) {
  // A clock that steps back must not break the time order expiry relies on.
  const auto at = order_.empty() ? now : std::max(now, order_.back().first);
  times_[key].push_back(at);
  order_.emplace_back(at, key);
}

}  // namespace auth
