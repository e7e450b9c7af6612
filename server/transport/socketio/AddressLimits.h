#pragma once
// What one remote address may hold of a server: so many TCP connections and so many sessions
// open at once, and new sessions at a bounded rate (a token bucket per address). A place is held
// by a Slot and given back when the slot goes. Addresses that hold nothing and whose bucket has refilled are forgotten, so a flood
// of distinct addresses costs memory only while it lasts. Time comes in as an argument.
// Thread-safe.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "server/transport/socketio/Refusal.h"
#include "server/transport/socketio/TokenBucket.h"

namespace transport::socketio {

class AddressLimits : public std::enable_shared_from_this<AddressLimits> {
 public:
  using Clock = TokenBucket::Clock;

  enum class Place : std::uint8_t { session, connection };

  // A place taken by one session or connection of `address`; moving it moves the place.
  class Slot {
   public:
    Slot() = default;
    Slot(std::shared_ptr<AddressLimits> limits, std::string address, Place place);
    Slot(Slot&& other) noexcept = default;
    Slot& operator=(Slot&& other) noexcept;
    ~Slot();
    // Gives the place back now; nothing more when the slot is moved from or already released.
    void release();

   private:
    std::shared_ptr<AddressLimits> limits_;
    std::string address_;
    Place place_ = Place::session;
  };

  struct Limits {
    std::size_t max_sessions = 1;
    std::size_t max_connections = 1;
    double handshakes_per_second = 1;
    double handshake_burst = 1;
  };
  // Limits as ServerConfig checks them: maxima >= 1, rate > 0, burst >= 1.
  explicit AddressLimits(const Limits& limits);

  // A place for one more session of `address` (already reduced to what identifies one client),
  // or why not. A refused address spends no place; one refused for its count keeps its token.
  std::variant<Slot, Refusal> admit(const std::string& address, Clock::time_point now);
  // A place for one more TCP connection of `address`, or nothing when it holds its share.
  std::optional<Slot> connect(const std::string& address, Clock::time_point now);
  // Addresses known now (what pruning keeps bounded).
  std::size_t tracked() const;

 private:
  struct Entry {
    explicit Entry(double rate, double burst) : bucket(rate, burst) {}
    std::size_t sessions = 0;
    std::size_t connections = 0;
    TokenBucket bucket;
    Clock::time_point last_handshake{};
  };

  // The entry of `address`, made when new; the caller holds the lock.
  Entry& entry_of(const std::string& address, Clock::time_point now);
  void give_back(const std::string& address, Place place);
  void prune(Clock::time_point now);

  const Limits limits_;
  const Clock::duration refill_;  // an idle bucket is full again after this long
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::size_t next_prune_;
};

}  // namespace transport::socketio
