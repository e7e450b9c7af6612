#include "tests/online/OnlineFixture.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <thread>

#include "app/platform/net/SocketIoClient.h"
#include "app/scenes/GameSceneoff.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket_lobby/SocketManager.h"
#include "common/JsonRules.h"
#include "common/lobby/Events.h"
#include "common/lobby/LobbyRequests.h"
#include "tests/support/TestApp.h"

namespace online_test {
namespace {

namespace ev = lobby::event;
using offlineplay::LudoRoundController;

constexpr char kLobbyNode[] = "RoomManager";

}  // namespace

offlineplay::GameManager& Device::session() const { return *app->instances().get<offlineplay::GameManager>(); }

services::SocketIo& Device::client() const {
  return *app->instances().get<offlineplay::SocketManager>()->GetSocketClient();
}

offlineplay::RoomManager* Device::lobby() const {
  engine::Node* node = app->find(kLobbyNode);
  return node == nullptr ? nullptr : node->get_component<offlineplay::RoomManager>();
}

LudoRoundController* Device::table() const { return LudoRoundController::Find(*app); }

bool Device::ended() const {
  const LudoRoundController* t = table();
  return t != nullptr && t->GameEndPopup != nullptr && t->GameEndPopup->active_self();
}

std::string Device::board() const {
  const LudoRoundController& t = *table();
  const auto& members = t.online->buffUsers;
  const auto& seats = session().Users;
  std::string text = fmt::format("phase {}\n", static_cast<int>(t.state.phase));
  for (const auto& member : members) {
    const auto at = std::find_if(seats.begin(), seats.end(), [&](const auto& u) { return u.name == member.name; });
    const auto& seat = t.state.seat(static_cast<int>(at - seats.begin()));
    text += fmt::format("{}: mark {} captured {}/{} pawns", member.name, seat.captureMark, seat.capturedOpponent,
                        seat.capturedMine);
    for (const auto& pawn : seat.pawns)
      text += fmt::format(" [{} {} {} {}]", static_cast<int>(pawn.place), pawn.index, pawn.extraLaps, pawn.homeOpen);
    text += "\n";
  }
  return text;
}

std::vector<std::string> Device::ranking() const {
  std::vector<std::string> names;
  for (int seat : table()->Ranking) names.push_back(session().Users.at(static_cast<std::size_t>(seat)).name);
  return names;
}

void OnlineFixture::SetUp() {
  folder_ = testing_support::fresh_folder("online-server");
  game_server::GameSettings settings;
  settings.port = 0;
  settings.data_dir = folder_;
  auto opened = game_server::GameService::open(settings);
  ASSERT_TRUE(opened) << opened.error();
  service_ = std::move(opened).value();
  const auto port = service_->start();
  ASSERT_TRUE(port) << port.error();
  port_ = *port;
}

void OnlineFixture::TearDown() {
  devices_.clear();
  if (service_) service_->stop();
}

std::string OnlineFixture::Url() const {
  return offlineplay::ServerSettings{.host = "127.0.0.1", .port = port_, .join_photo_url = ""}.url();
}

bool OnlineFixture::PumpUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    for (Device& device : devices_) device.app->tick(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

void OnlineFixture::PumpFor(double seconds, double dt) {
  const int frames = static_cast<int>(seconds / dt + 0.5);
  for (int i = 0; i < frames; ++i) {
    for (Device& device : devices_) device.app->tick(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

void OnlineFixture::AddDevices(int count) {
  const offlineplay::ServerSettings settings{.host = "127.0.0.1", .port = port_, .join_photo_url = ""};
  for (int i = 0; i < count; ++i) {
    Device device;
    device.app = testing_support::make_app(testing_support::fresh_folder("online-device"),
                                           static_cast<std::uint64_t>(i + 1));
    device.app->services().socket_io = net::SocketIoClient::factory();
    scenes::register_scenes(*device.app);
    // The lobby's roots as the menu scene has them; the menu's screens are not needed here.
    device.app->scenes().add(scenes::kMenuScene, [settings](engine::App& app) {
      app.create_root("SocketManager").add_component<offlineplay::SocketManager>(settings);
      app.create_root("GameManager").add_component<offlineplay::GameManager>();
      app.create_root(kLobbyNode).add_component<offlineplay::RoomManager>();
    });
    ASSERT_TRUE(device.app->scenes().load_now(scenes::kMenuScene));
    devices_.push_back(std::move(device));
  }
  for (Device& device : devices_) {
    if (!device.name.empty()) continue;
    ASSERT_TRUE(PumpUntil([&] { return device.client().is_connected(); }, 10));
    // A new guest: the server names it and hands out the secret it signs in with from now on.
    std::optional<boost::json::object> registered;
    const auto id = device.client().on(ev::GET_REGISTER_RESULT,
                                       [&](const std::string&, const boost::json::object& data) { registered = data; });
    device.client().emit(ev::REQ_REGISTER, lobby::to_payload(lobby::RegisterRequest{"", ""}));
    ASSERT_TRUE(PumpUntil([&] { return registered.has_value(); }, 10));
    device.client().off(ev::GET_REGISTER_RESULT, id);
    device.name = ludo::json_rules::text(*registered, "username").value_or("");
    device.secret = ludo::json_rules::text(*registered, "secret").value_or("");
    ASSERT_FALSE(device.name.empty());
    ASSERT_FALSE(device.secret.empty());
    device.session().UserName = device.name;
    device.session().Points = static_cast<int>(ludo::json_rules::number(*registered, "points").value_or(0));
    Reconnect(device);
  }
}

void OnlineFixture::Drop(Device& device) { device.client().close(); }

void OnlineFixture::Reconnect(Device& device) {
  const std::string before = device.client().session_id();
  boost::json::object auth{{"username", device.name}, {"secret", device.secret}};
  device.client().open(Url(), auth);
  ASSERT_TRUE(PumpUntil(
      [&] { return device.client().is_connected() && device.client().session_id() != before; }, 15));
}

void OnlineFixture::MeetAndOpenTables(int seats, offlineplay::GameMode variant, int stake) {
  const auto prize = game_server::RoomConfig{}.prize_for(stake);
  ASSERT_TRUE(prize) << "no room takes a stake of " << stake;
  for (Device& device : devices_) {
    auto& s = device.session();
    s._Wifi = offlineplay::WIFI::online;
    s._GamePlayType = static_cast<offlineplay::GamePlayType>(seats);
    s._GameMode = variant;
    s.RoomStakeMoney = stake;
    s.RoomWinMoney = static_cast<int>(*prize);
    device.lobby()->screens.room_complete = [&device] { device.roomComplete = true; };
  }
  // One at a time, so that the first opens the room and the others find it.
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    Device& device = devices_[i];
    device.lobby()->Check_Match_Way();
    const std::size_t members = i + 1;
    ASSERT_TRUE(PumpUntil([&] { return device.session().Users.size() == members || device.roomComplete; }, 15))
        << device.name << " found no room";
  }
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(devices_.begin(), devices_.end(), [](const Device& d) { return d.roomComplete; });
  }, 15));
  for (Device& device : devices_) ASSERT_TRUE(device.app->scenes().load_now(scenes::kGameSceneoff));
  PumpFor(0.05);
  for (Device& device : devices_) {
    ASSERT_NE(device.table(), nullptr);
    // The automatic-play switch is hidden online; the test plays every own seat by itself.
    device.seat(0).isAUTO = true;
  }
}

void OnlineFixture::PlayToTheEnd(std::vector<int> which) {
  if (which.empty())
    for (int i = 0; i < static_cast<int>(devices_.size()); ++i) which.push_back(i);
  const bool ended = PumpUntil([&] {
    return std::all_of(which.begin(), which.end(), [&](int i) { return devices_[static_cast<std::size_t>(i)].ended(); });
  }, 240);
  ASSERT_TRUE(ended) << "the game did not end; turns so far on the first device: "
                     << devices_[static_cast<std::size_t>(which.front())].table()->state.turnCount;
}

}  // namespace online_test
