#pragma once
// The real room and chat service on loopback for contest devices: each device's room service and
// chat are the app's network adapters, delivering on that device's frames.

#include <memory>

#include "app/platform/net/IoThread.h"
#include "tests/app/contest/rooms/ContestDevices.h"
#include "tests/app/platform/net/DeliveryQueue.h"
#include "tests/server/rooms/LiveRooms.h"

namespace testing_support {

class NetCloud final : public Cloud {
 public:
  NetCloud();
  CloudServicesFactory factory() override;
  // The devices' clock runs ahead of the service's; a frame gives the network a moment.
  void advance(double seconds) override;

 private:
  // Another sign-in as `userId` takes the device's connection away, as the network dropping it
  // would; then it signs out too, so the device's place waits for it.
  void cut(const std::string& userId);

  rooms_test::LiveRooms live_;
  net_test::DeliveryQueue standIns_;
  std::shared_ptr<net::IoThread> io_ = std::make_shared<net::IoThread>();
};

enum class CloudKind { inProcess, net };
std::unique_ptr<Cloud> MakeCloud(CloudKind kind);
const char* NameOf(CloudKind kind);

}  // namespace testing_support
