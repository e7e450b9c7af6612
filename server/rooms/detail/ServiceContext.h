#pragma once
// What every connection of the room service shares: the settings, the trusted keys, the
// counters and the two hubs, each behind the strand it runs on. Internal (includes Asio).

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "server/rooms/Hub.h"
#include "server/rooms/RoomsMetrics.h"
#include "server/rooms/RoomsSettings.h"
#include "server/rooms/TrustedKeys.h"

namespace rooms_server::detail {

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

// A hub and its strand: every call to the hub is posted here, then `after` runs on the same
// strand (the room hub re-arms its expiry timer there).
class HubLane {
 public:
  HubLane(Hub& hub, Strand strand) : hub_(hub), strand_(std::move(strand)) {}

  void set_after(std::function<void()> after) { after_ = std::move(after); }
  template <class Work>
  void post(Work work) {
    boost::asio::post(strand_, [this, work = std::move(work)]() mutable {
      work(hub_);
      if (after_) after_();
    });
  }
  const Strand& strand() const { return strand_; }

 private:
  Hub& hub_;
  Strand strand_;
  std::function<void()> after_;
};

struct ServiceContext {
  const RoomsSettings& settings;
  const TrustedKeys& keys;
  RoomsMetrics& metrics;
  HubLane& rooms;
  HubLane& chat;
  std::function<std::int64_t()> unix_seconds;

  // The hub of a request path; null for any other path.
  HubLane* lane_for(std::string_view path) const;
};

}  // namespace rooms_server::detail
