#include "tests/app/contest/rooms/NetCloud.h"

#include <chrono>
#include <thread>

#include "app/platform/net/NetChat.h"
#include "app/platform/net/NetRoomService.h"
#include "protocol/rooms/Messages.h"
#include "tests/interop/Eventually.h"

namespace testing_support {

namespace {

// Real time a frame waits for the network. The devices' turn clocks run on frames, so this must
// stay long enough for a loaded machine (a full parallel test run) to deliver an event before a
// virtual 20-second turn runs out (200 frames).
constexpr std::chrono::microseconds kNetworkMoment{2000};
// How much faster than real time the devices' frames run, at most: the service's bound on a
// member's event rate is real time's.
constexpr double kSpeedUp = 100;

}  // namespace

NetCloud::NetCloud() : live_(rooms_test::scratch_folder("ludo-contest-net")) {
  live_.start([](rooms_server::RoomsSettings& settings) {
    settings.limits.events_per_second *= kSpeedUp;
    settings.limits.event_burst *= kSpeedUp;
  });
}

CloudServicesFactory NetCloud::factory() {
  return [this](const std::string& userId, engine::App& app) {
    const auto onFrames = [&app](std::function<void()> job) { app.main_queue().post(std::move(job)); };
    return CloudServices{
        std::make_unique<net::NetRoomService>(live_.url(protocol::rooms::kRoomsPath), io_, onFrames),
        std::make_unique<net::NetChat>(live_.url(protocol::rooms::kChatPath), io_, onFrames),
        [this, userId] { cut(userId); }, live_.token_for("user:" + userId)};
  };
}

void NetCloud::advance(double) { std::this_thread::sleep_for(kNetworkMoment); }

void NetCloud::cut(const std::string& userId) {
  net::NetRoomService standIn(live_.url(protocol::rooms::kRoomsPath), io_,
                              [this](std::function<void()> job) { standIns_.post(std::move(job)); });
  ASSERT_TRUE(standIn.connect(userId, live_.token_for("user:" + userId)));
  ASSERT_TRUE(interop::eventually(
      [&] {
        standIns_.drain();
        return standIn.is_connected();
      },
      std::chrono::seconds(5)));
  standIn.disconnect();
  standIns_.drain();
}

std::unique_ptr<Cloud> MakeCloud(CloudKind kind) {
  if (kind == CloudKind::net) return std::make_unique<NetCloud>();
  return std::make_unique<InProcessCloud>();
}

const char* NameOf(CloudKind kind) { return kind == CloudKind::net ? "ThroughTheService" : "InProcess"; }

}  // namespace testing_support
