#pragma once
// Several contest devices in one process on the virtual clock, each with the room service and
// chat a factory gives it: the in-process hubs here, the real network service elsewhere. Each
// device's player plays its own turns at once; a device can be held still, as a phone whose
// network dropped, and then resumes.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/MyGameType.h"
#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessChatHub.h"
#include "app/platform/headless/HeadlessRoomHub.h"
#include "app/platform/services/Chat.h"
#include "app/platform/services/RoomService.h"
#include "rules/contest/GameState.h"

namespace contest {
class CloudManager;
class GameGUIController;
class GameManager;
class LudoGameController;
class TableRoom;
}  // namespace contest

namespace testing_support {

struct CloudServices {
  std::unique_ptr<services::RoomService> rooms;
  std::unique_ptr<services::Chat> chat;
  std::function<void()> loseConnection;  // the network drops under the room service
  std::string token;                     // what the device signs in with
};
// The services of the device `app`, signed in as `userId`; their callbacks run on its frames.
using CloudServicesFactory = std::function<CloudServices(const std::string& userId, engine::App& app)>;

// Where the devices of a test meet.
class Cloud {
 public:
  virtual ~Cloud() = default;
  virtual CloudServicesFactory factory() = 0;
  // After each frame of the devices.
  virtual void advance(double seconds) = 0;
};

// One room hub and one chat hub that every device of a test signs in to.
class InProcessCloud final : public Cloud {
 public:
  CloudServicesFactory factory() override;
  // The hubs' clocks follow the devices'.
  void advance(double seconds) override { rooms.advance(seconds); }

  headless::HeadlessRoomHub rooms;
  headless::HeadlessChatHub chat;
};

// What the player picks before searching.
struct TableChoice {
  rules::contest::Variant mode = rules::contest::Variant::classic;
  contest::MyGameType type = contest::MyGameType::FourPlayer;
  double stake = 10;
  std::string balance = "100";
};

class ContestDevices {
 public:
  static constexpr double kFrame = 0.1;

  struct Device {
    std::string id;
    std::unique_ptr<engine::App> app;
    double heldFor = 0;      // seconds left without frames
    bool plays = true;       // the player takes its turns
    std::function<void()> loseConnection;
    // The board whenever a roll was awaited, by the rolls made before it, the seat to roll and
    // the seats gone: a key that names one point of the game on every device.
    std::map<std::uint64_t, std::uint64_t> boards;
  };

  ContestDevices(CloudServicesFactory factory, std::function<void(double)> advanceService);

  // A device on the menu, signed in to the cloud as `id`.
  Device& Add(const std::string& id, std::uint64_t seed);
  // The player searches a public table of this mode, type and stake.
  void Search(Device& device, const TableChoice& choice);
  // Every device not held runs `seconds` of frames, its player acting when it may.
  void Run(double seconds);
  // Runs until `done` holds or `seconds` pass; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  // `count` devices "player0"... search one after the other and open the same table.
  ::testing::AssertionResult Meet(int count, contest::MyGameType type);
  // Runs until every device's game is over or its own player is out of it (finished or left),
  // then checks that the devices agree on every board they both saw and on the finishing order.
  void ExpectOneGame();
  std::vector<std::string> SeatIds(Device& device);

  // The device stops for `seconds`, its connection lost at once.
  void Drop(Device& device, double seconds);

  bool AtTable(Device& device);
  bool GameOver(Device& device);
  contest::GameManager& Session(Device& device);
  contest::CloudManager& Cloud(Device& device);
  contest::GameGUIController& Gui(Device& device);
  contest::LudoGameController& Table(Device& device);
  contest::TableRoom& Room(Device& device);
  services::RoomService& Rooms(Device& device);
  const rules::contest::GameState& State(Device& device);
  bool LogHas(Device& device, const std::string& line);
  // Where each device's table stands, for a failure's message.
  std::string Describe();

  std::vector<std::unique_ptr<Device>> devices;

 private:
  void PlayTurn(Device& device);
  void NoteBoard(Device& device);

  CloudServicesFactory factory_;
  std::function<void(double)> advanceService_;
};

}  // namespace testing_support
