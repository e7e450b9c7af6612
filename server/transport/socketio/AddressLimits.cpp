#include "server/transport/socketio/AddressLimits.h"

#include <algorithm>
#include <utility>

namespace transport::socketio {

namespace {
// Below this many addresses nothing is pruned; above, a sweep runs each time the table doubles.
constexpr std::size_t kPruneFloor = 4096;
}  // namespace

AddressLimits::Slot::Slot(std::shared_ptr<AddressLimits> limits, std::string address)
    : limits_(std::move(limits)), address_(std::move(address)) {}

AddressLimits::Slot& AddressLimits::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    limits_ = std::move(other.limits_);
    address_ = std::move(other.address_);
  }
  return *this;
}

AddressLimits::Slot::~Slot() { release(); }

void AddressLimits::Slot::release() {
  if (!limits_) return;
  const auto limits = std::move(limits_);
  limits->give_back(address_);
}

AddressLimits::AddressLimits(std::size_t max_open, double handshakes_per_second, double handshake_burst)
    : max_open_(max_open),
      rate_(handshakes_per_second),
      burst_(handshake_burst),
      refill_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(handshake_burst / handshakes_per_second))),
      next_prune_(kPruneFloor) {}

std::variant<AddressLimits::Slot, Refusal> AddressLimits::admit(const std::string& address,
                                                                Clock::time_point now) {
  {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= next_prune_) prune(now);
    auto& entry = entries_.try_emplace(address, rate_, burst_).first->second;
    if (entry.open >= max_open_) return Refusal::address_connections;
    if (!entry.bucket.try_take(now)) return Refusal::address_handshakes;
    entry.last_handshake = std::max(entry.last_handshake, now);
    ++entry.open;
  }
  return Slot(shared_from_this(), address);
}

std::size_t AddressLimits::tracked() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void AddressLimits::give_back(const std::string& address) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(address);
  if (found != entries_.end() && found->second.open > 0) --found->second.open;
}

void AddressLimits::prune(Clock::time_point now) {
  std::erase_if(entries_, [&](const auto& item) {
    return item.second.open == 0 && now - item.second.last_handshake >= refill_;
  });
  next_prune_ = std::max(kPruneFloor, 2 * entries_.size());
}

}  // namespace transport::socketio
