/*
 * Checks that room callbacks run in the frame of the app whose device receives them. Each test
 * acts through as(), which makes one app current for the step, then ticks an app to let waiting
 * news arrive. FrameWitness stores the current app beside each line, so the tests can compare both
 * what was heard and where. The hub is shared by both devices, and its accept_login decides
 * whether sign-ins succeed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessRoomHub.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "tests/support/TestApp.h"

namespace {

using headless::HeadlessRoomService;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what it heard and which app's frame it heard it in.
struct FrameWitness : services::RoomListener {
  explicit FrameWitness(services::RoomService& s) : service(s) { service.add_listener(*this); }
  // The constructor registers this very object and the destructor removes it; a copy would be
  // removed without ever having been registered.
  FrameWitness(const FrameWitness&) = delete;
  FrameWitness& operator=(const FrameWitness&) = delete;
  ~FrameWitness() override { service.remove_listener(*this); }

  // The app has to be read during the callback, because the scope that made it current is over
  // when the test looks.
  void note(const std::string& what) { heard.emplace_back(what, engine::App::current_or_null()); }
  void on_connected() override { note("connected"); }
  void on_joined_room() override { note("joined"); }
  void on_player_entered(const services::RoomPlayer& p) override { note("entered " + p.user_id); }
  void on_event(int code, const boost::json::value&, int) override { note("event " + std::to_string(code)); }
  void on_disconnected(services::DisconnectCause) override { note("disconnected"); }

  std::vector<std::string> what() const {
    std::vector<std::string> lines;
    for (const auto& [line, app] : heard) lines.push_back(line);
    return lines;
  }

  services::RoomService& service;
  std::vector<std::pair<std::string, engine::App*>> heard;
};

// Two devices in one process: what one causes reaches the other on the other's own frame, with the
// other app current, so its handlers find their own single instances.
class RoomAppsTest : public ::testing::Test {
 protected:
  // The app is current only until step returns, as the scope ends with this function.
  void as(engine::App& app, const std::function<void()>& step) {
    engine::App::Scope scope(app);
    step();
  }
  // Also true when nothing was heard, so it tells where callbacks ran and not that any came.
  bool all_in(const FrameWitness& w, const engine::App& app) {
    return std::all_of(w.heard.begin(), w.heard.end(), [&](const auto& h) { return h.second == &app; });
  }

  // The hub outlives the apps, and the apps outlive their services.
  headless::HeadlessRoomHub hub;
  std::unique_ptr<engine::App> app_a = testing_support::make_app(testing_support::fresh_folder("rooms-a"));
  std::unique_ptr<engine::App> app_b = testing_support::make_app(testing_support::fresh_folder("rooms-b"));
  HeadlessRoomService a{hub};
  HeadlessRoomService b{hub};
  // The witnesses are declared last and destroyed first, so they unregister from services that
  // still exist.
  FrameWitness heard_a{a};
  FrameWitness heard_b{b};
};

TEST_F(RoomAppsTest, NewsFromAnotherDeviceRunsInTheReceiversFrame) {
  as(*app_a, [&] { a.connect("a", "token"); });
  as(*app_b, [&] { b.connect("b", "token"); });
  EXPECT_THAT(heard_a.what(), IsEmpty());
  app_a->tick(0.1);
  app_b->tick(0.1);
  EXPECT_THAT(heard_a.what(), ElementsAre("connected"));

  // The "joined" line of a comes during this step, since app_a is not ticked before the next
  // check.
  as(*app_a, [&] { a.create_room("t", services::RoomOptions{}); });
  as(*app_b, [&] { b.join_room("t"); });
  app_b->tick(0.1);
  EXPECT_THAT(heard_a.what(), ElementsAre("connected", "joined")) << "a hears of b only in a frame of its own";
  app_a->tick(0.1);
  EXPECT_THAT(heard_a.what(), ElementsAre("connected", "joined", "entered b"));

  as(*app_b, [&] { b.raise_event(179, 0, true, services::EventCache::none); });
  // The second frame would expose an event delivered twice.
  testing_support::tick_frames(*app_a, 2);
  EXPECT_THAT(heard_a.what(), ElementsAre("connected", "joined", "entered b", "event 179"));
  EXPECT_TRUE(all_in(heard_a, *app_a));
  EXPECT_TRUE(all_in(heard_b, *app_b));
}

TEST_F(RoomAppsTest, AReconnectOnEveryRefusalRetriesOncePerFrame) {
  hub.accept_login = [](const std::string&, const std::string&) { return false; };
  // Reconnects from inside the refusal. If the new answer came in the same delivery this would go
  // round without end; one attempt per frame gives 3 refusals in 3 ticks.
  struct Stubborn : services::RoomListener {
    explicit Stubborn(services::RoomService& s) : service(s) { service.add_listener(*this); }
    ~Stubborn() override { service.remove_listener(*this); }
    void on_disconnected(services::DisconnectCause) override {
      ++refusals;
      service.reconnect();
    }
    services::RoomService& service;
    int refusals = 0;
  } stubborn(a);

  as(*app_a, [&] { a.connect("a", "token"); });
  testing_support::tick_frames(*app_a, 3);
  EXPECT_EQ(stubborn.refusals, 3);
  // No check means everyone is let in. The reconnect made in the third tick is still waiting, and
  // it succeeds although it was requested while sign-ins were refused, so the count stays at 3.
  hub.accept_login = nullptr;
  app_a->tick(0.1);
  EXPECT_TRUE(a.is_connected());
  EXPECT_EQ(stubborn.refusals, 3);
}

}  // namespace
