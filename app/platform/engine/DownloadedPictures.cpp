/*
 * Keeps pictures in a list ordered by their last put, with an index whose keys view the names
 * inside that list, so an index entry must go before its picture does.
 */
#include "app/platform/engine/DownloadedPictures.h"

#include "common/Log.h"

namespace engine {

bool DownloadedPictures::put(const std::string& name, std::string bytes) {
  if (bytes.empty() || bytes.size() > limits_.max_bytes || limits_.max_count == 0) {
    ludo::logf("pictures: not keeping {} bytes downloaded from {}", bytes.size(), name);
    return false;
  }
  if (auto it = index_.find(name); it != index_.end()) {
    const Order::iterator old = it->second;
    if (old->bytes == bytes) {
      order_.splice(order_.end(), order_, old);  // now the newest; nothing else changed
      return true;
    }
    bytes_ -= old->bytes.size();
    index_.erase(it);
    order_.erase(old);
  }
  // The new picture fits on its own, so trimming stops before reaching it: with 10 and 5 MiB held
  // under a 16 MiB limit, adding 4 makes 19 and drops only the 10.
  bytes_ += bytes.size();
  order_.push_back(Picture{name, std::move(bytes), ++generation_});
  index_.emplace(order_.back().name, std::prev(order_.end()));
  while (order_.size() > limits_.max_count || bytes_ > limits_.max_bytes) drop_oldest();
  return true;
}

const DownloadedPictures::Picture* DownloadedPictures::find(std::string_view name) const {
  const auto it = index_.find(name);
  return it != index_.end() ? &*it->second : nullptr;
}

void DownloadedPictures::drop_oldest() {
  const Picture& oldest = order_.front();
  bytes_ -= oldest.bytes.size();
  index_.erase(oldest.name);
  order_.pop_front();
  // A drop changes the store too, so a reader comparing generations notices it.
  ++generation_;
}

}  // namespace engine
