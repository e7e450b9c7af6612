#pragma once
// What the client tests share: a delivery queue standing in for the frame loop, clients that
// post to it, and waits that drain it on the test thread while they wait.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/platform/net/SocketIoClient.h"
#include "tests/app/platform/net/DeliveryQueue.h"
#include "tests/interop/Eventually.h"

namespace net_test {

constexpr std::chrono::milliseconds kWait{5000};

class ClientFixture : public testing::Test {
 protected:
  static std::string engine_url(unsigned port) {
    return "ws://127.0.0.1:" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
  }

  std::unique_ptr<net::SocketIoClient> make_client(net::SocketIoClient::Options options = {}) {
    return std::make_unique<net::SocketIoClient>(
        [this](std::function<void()> job) { queue_.post(std::move(job)); }, options);
  }

  // Runs the frame loop until `condition` holds; false after `timeout`.
  template <class Condition>
  bool pump_until(Condition&& condition, std::chrono::milliseconds timeout = kWait) {
    return interop::eventually(
        [&] {
          queue_.drain();
          return condition();
        },
        timeout);
  }

  // Runs the frame loop for `period`.
  void pump_for(std::chrono::milliseconds period) {
    pump_until([] { return false; }, period);
  }

  DeliveryQueue queue_;  // first: it outlives the clients that post to it
};

}  // namespace net_test
