/*
 * Counts the sessions and connections each remote address holds and turns away those over the
 * limits. admit() and connect() find or make the address's entry, raise a count under the mutex
 * and return a Slot; releasing or destroying the Slot lowers the same count through give_back().
 * Old entries are swept out from entry_of(), so no timer is needed.
 */
#include "server/transport/socketio/AddressLimits.h"

#include <algorithm>
#include <utility>

namespace transport::socketio {

namespace {
// Below this many addresses nothing is pruned; above, a sweep runs each time the table doubles.
constexpr std::size_t kPruneFloor = 4096;
}  // namespace

AddressLimits::Slot::Slot(std::shared_ptr<AddressLimits> limits, std::string address, Place place)
    : limits_(std::move(limits)), address_(std::move(address)), place_(place) {}

AddressLimits::Slot& AddressLimits::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    release();
    limits_ = std::move(other.limits_);
    address_ = std::move(other.address_);
    place_ = other.place_;
  }
  return *this;
}

AddressLimits::Slot::~Slot() { release(); }

void AddressLimits::Slot::release() {
  if (!limits_) return;
  // Moving the pointer out makes a second release() do nothing, and the local copy keeps the
  // limits alive during give_back().
  const auto limits = std::move(limits_);
  limits->give_back(address_, place_);
}

// refill_ is the time an empty bucket takes to fill: a burst of 10 at 2 per second gives 5 s.
AddressLimits::AddressLimits(const Limits& limits)
    : limits_(limits),
      refill_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(limits.handshake_burst / limits.handshakes_per_second))),
      next_prune_(kPruneFloor) {}

std::variant<AddressLimits::Slot, Refusal> AddressLimits::admit(const std::string& address,
                                                                Clock::time_point now) {
  {
    std::lock_guard lock(mutex_);
    auto& entry = entry_of(address, now);
    if (entry.sessions >= limits_.max_sessions) return Refusal::address_connections;
    if (!entry.bucket.try_take(now)) return Refusal::address_handshakes;
    // Threads may pass their times out of order; the later one stays, so prune() does not forget a
    // bucket early.
    entry.last_handshake = std::max(entry.last_handshake, now);
    ++entry.sessions;
  }
  return Slot(shared_from_this(), address, Place::session);
}

std::optional<AddressLimits::Slot> AddressLimits::connect(const std::string& address, Clock::time_point now) {
  {
    std::lock_guard lock(mutex_);
    auto& entry = entry_of(address, now);
    if (entry.connections >= limits_.max_connections) return std::nullopt;
    ++entry.connections;
  }
  return Slot(shared_from_this(), address, Place::connection);
}

std::size_t AddressLimits::tracked() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

AddressLimits::Entry& AddressLimits::entry_of(const std::string& address, Clock::time_point now) {
  // The sweep comes before the insert, since it could otherwise erase the entry whose reference is
  // returned.
  if (entries_.size() >= next_prune_) prune(now);
  return entries_.try_emplace(address, limits_.handshakes_per_second, limits_.handshake_burst).first->second;
}

void AddressLimits::give_back(const std::string& address, Place place) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(address);
  if (found == entries_.end()) return;
  auto& count = place == Place::session ? found->second.sessions : found->second.connections;
  if (count > 0) --count;
}

void AddressLimits::prune(Clock::time_point now) {
  std::erase_if(entries_, [&](const auto& item) {
    const Entry& entry = item.second;
    return entry.sessions == 0 && entry.connections == 0 && now - entry.last_handshake >= refill_;
  });
  // With 3000 entries left the next sweep waits for 6000; with 100 left, for 4096.
  next_prune_ = std::max(kPruneFloor, 2 * entries_.size());
}

}  // namespace transport::socketio
