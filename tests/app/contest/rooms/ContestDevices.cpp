/*
 * Plays contest games between several headless apps in one process and checks that they all saw
 * the same game. Each device has its own app, session and scenes; the room and chat services come
 * from a factory, so the same steps work with different services. Add() signs a device in,
 * Search() sends it to a table, and Run() ticks the devices in turn, taps for those that play and
 * notes their boards. ExpectOneGame() then compares those notes. Time is counted in frames and not
 * by the clock, and the accessors for the table need AtTable() to hold first.
 */
#include "tests/app/contest/rooms/ContestDevices.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/headless/HeadlessChat.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "tests/support/TestApp.h"

namespace testing_support {
namespace {

// Both bounds are seconds of simulated time as counted by RunUntil(), so a slow machine does not
// run into them sooner.
constexpr double kMeetingBound = 60;
constexpr double kGameBound = 6000;

}  // namespace

// The returned factory keeps a pointer to this object, and the services it makes use its rooms and
// chat, so the InProcessCloud has to outlive the devices.
CloudServicesFactory InProcessCloud::factory() {
  return [this](const std::string& userId, engine::App&) {
    auto service = std::make_unique<headless::HeadlessRoomService>(rooms);
    // Taken before the service is moved into the result. Moving a unique_ptr leaves the object
    // where it is, so the pointer stays good for as long as the device keeps its room service.
    auto* cut = service.get();
    return CloudServices{std::move(service), std::make_unique<headless::HeadlessChat>(chat),
                         [cut] { cut->lose_connection(); }, "token-" + userId};
  };
}

ContestDevices::ContestDevices(CloudServicesFactory factory, std::function<void(double)> advanceService)
    : factory_(std::move(factory)), advanceService_(std::move(advanceService)) {}

// Builds a signed-in device that stands in the menu. The reference it returns stays valid when
// more devices are added, because the list holds pointers and the Device itself does not move.
ContestDevices::Device& ContestDevices::Add(const std::string& id, std::uint64_t seed) {
  auto device = std::make_unique<Device>();
  device->id = id;
  device->app = make_app(fresh_folder("contest-" + id), seed);
  CloudServices cloud = factory_(id, *device->app);
  // The services are put in before any scene is loaded, so no component gets to see the app's
  // default ones.
  device->app->services().rooms = std::move(cloud.rooms);
  device->app->services().chat = std::move(cloud.chat);
  device->loseConnection = std::move(cloud.loseConnection);
  scenes::register_scenes(*device->app);
  device->app->scenes().load_now("MenuScene");
  {
    engine::App::Scope scope(*device->app);
    // Signed in earlier in this run: the menu opens at home.
    offlineplay::GameManager::Instance()->isLogin = true;
    contest::GameManager& session = contest::GameManager::Of(*device->app);
    session.UserID = id;
    session.nameMy = "Name of " + id;
    contest::CloudManager::Of(*device->app)->CloudLogin(id, cloud.token);
  }
  devices.push_back(std::move(device));
  // Runs all devices and not just the new one, so a game already going on moves half a second
  // further.
  Run(0.5);
  return *devices.back();
}

// startGame() is given no arguments: the table's mode, type, stake and balance are read from the
// session, so they have to be written first.
void ContestDevices::Search(Device& device, const TableChoice& choice) {
  engine::App::Scope scope(*device.app);
  contest::GameManager& session = Session(device);
  session.mode = choice.mode;
  session.type = choice.type;
  session.payoutCoins = choice.stake;
  session.Balance = choice.balance;
  Cloud(device).startGame();
}

void ContestDevices::Run(double seconds) {
  // Adding up frames can end a hair below `seconds` through rounding; the small margin keeps that
  // from costing an extra frame.
  for (double t = 0; t < seconds - 1e-9; t += kFrame) {
    for (auto& device : devices) {
      // A held device gets no ticks at all, while the others and the service carry on. It takes up
      // again where it stopped once its time has run out.
      if (device->heldFor > 0) {
        device->heldFor -= kFrame;
        continue;
      }
      device->app->tick(kFrame);
      if (device->plays) PlayTurn(*device);
      // Noted after every tick, since a position may last for only a few frames.
      NoteBoard(*device);
    }
    if (advanceService_) advanceService_(kFrame);
  }
}

// Tests the condition before each frame and once more at the end, so one that comes true in the
// very last frame still counts. The condition is not tested between devices within a frame.
bool ContestDevices::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    if (done()) return true;
    Run(kFrame);
  }
  return done();
}

::testing::AssertionResult ContestDevices::Meet(int count, contest::MyGameType type) {
  // The seeds differ, 100, 101 and so on, so the devices do not draw the same random numbers, yet
  // each run of a test repeats the last.
  for (int d = 0; d < count; ++d) Add(fmt::format("player{}", d), 100 + static_cast<std::uint64_t>(d));
  for (auto& device : devices) {
    Search(*device, {.type = type});
    // The searches start half a second apart, so a later device can find the room an earlier one
    // has opened.
    Run(0.5);
  }
  const bool met = RunUntil([&] { return std::all_of(devices.begin(), devices.end(), [&](auto& d) { return AtTable(*d); }); },
                            kMeetingBound);
  if (!met) return ::testing::AssertionFailure() << "not every device opened the table\n" << Describe();
  return ::testing::AssertionSuccess();
}

// The ids come in this device's own order of player objects. The device must be at the table.
std::vector<std::string> ContestDevices::SeatIds(Device& device) {
  std::vector<std::string> ids;
  for (const auto& seat : Gui(device).playerObjects) ids.push_back(seat.id);
  return ids;
}

// Records a hash of the board under a key that names the point of the game, so that devices which
// get there at different times can still be compared.
void ContestDevices::NoteBoard(Device& device) {
  if (!AtTable(device)) return;
  const auto& state = State(device);
  // Only positions that wait for a roll are noted; in the middle of a move two devices could
  // differ without being out of step.
  if (state.phase != rules::contest::Phase::awaitingRoll) return;
  std::uint64_t gone = 0;
  for (int s = 0; s < state.seatCount; ++s) gone += state.seat(s).left ? 1 : 0;
  // The key packs the roll count, the seat to play and the number of seats that have left: 5
  // rolls, seat 2 and one gone give 5 * 256 + 2 * 16 + 1 = 1313. Counting the seats that left
  // keeps a board from before a departure apart from the one after it.
  device.boards[std::uint64_t{state.turnCount} << 8 | static_cast<std::uint64_t>(state.turn) << 4 | gone] = state.hash();
}

// Plays on until every device is out of the game, then checks the finishing orders and the noted
// boards against each other. At least two devices must still be at the table, or nothing is
// compared and the last check fails.
void ContestDevices::ExpectOneGame() {
  const auto outOfIt = [&](Device& device) {
    // A device that has left the table is not waited for.
    if (!AtTable(device)) return true;
    const auto& state = State(device);
    return GameOver(device) && (state.phase == rules::contest::Phase::over || !state.seat(Gui(device).myIndex).playing());
  };
  ASSERT_TRUE(RunUntil([&] { return std::all_of(devices.begin(), devices.end(), [&](auto& d) { return outOfIt(*d); }); },
                       kGameBound))
      << Describe();
  // Devices may stop watching at different times, so the longest finishing order serves as the
  // reference and the others must be a beginning of it: [2, 0] agrees with [2, 0, 1]. Being the
  // longest also keeps std::equal from reading past its end.
  std::vector<int> order;
  for (auto& device : devices)
    if (AtTable(*device) && State(*device).finishing().size() > order.size()) order = State(*device).finishing();
  EXPECT_FALSE(order.empty()) << "somebody finished\n" << Describe();
  std::size_t compared = 0;
  for (auto& device : devices) {
    if (!AtTable(*device)) continue;
    const auto seen = State(*device).finishing();
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), order.begin())) << device->id << "\n" << Describe();
    for (auto& other : devices) {
      if (other == device || !AtTable(*other)) continue;
      for (const auto& [rolls, hash] : device->boards) {
        const auto theirs = other->boards.find(rolls);  // the same point of the game
        // A point only one of the two has noted, such as one that passed while the other was held,
        // says nothing and is skipped.
        if (theirs == other->boards.end()) continue;
        ++compared;
        // Shifting the key right by 8 gives back the roll count: 1313 becomes 5.
        EXPECT_EQ(hash, theirs->second) << device->id << " and " << other->id << " differ after " << (rolls >> 8)
                                        << " rolls";
        // Boards after the first difference would most likely differ too and bury the useful
        // message.
        if (hash != theirs->second) return;
      }
    }
  }
  // Without this the test would pass if no two devices had noted the same point.
  EXPECT_GT(compared, 0u) << "the devices saw boards in common\n" << Describe();
}

// Cuts the connection and then withholds ticks, so the app can neither notice the loss nor
// reconnect until the time is over.
void ContestDevices::Drop(Device& device, double seconds) {
  device.loseConnection();
  device.heldFor = seconds;
}

// The player taps as soon as it may: its dice, then its first highlighted pawn.
void ContestDevices::PlayTurn(Device& device) {
  if (!AtTable(device)) return;
  engine::App::Scope scope(*device.app);
  contest::GameGUIController& gui = Gui(device);
  contest::LudoGameController& table = Table(device);
  const auto& state = table.Play().state();
  // The rules and the screen must both say it is this player's turn, since the display may still
  // be showing the previous player's move. Nothing is tapped while pawns move or the finish window
  // is open.
  if (!gui.AllPlayersReady || gui.FinishWindowActive || table.moving() || state.turn != gui.myIndex ||
      gui.currentPlayerIndex != gui.myIndex)
    return;
  const std::uint8_t highlighted = table.highlighted();
  // One bit for each pawn that may move: with 0b0110 pawn 0 is passed over and pawn 1 is moved. At
  // most one tap is made per frame, and one that is refused can be tried again in the next.
  if (highlighted != 0) {
    for (int pawn = 0; pawn < rules::contest::kPawnsPerSeat; ++pawn)
      if ((highlighted >> pawn & 1) != 0) {
        (void)table.MakeMove(pawn);
        return;
      }
  }
  // Reached when no pawn can be chosen. A roll still on show must be dealt with before the dice
  // are thrown again.
  if (!table.rollShown() && state.phase == rules::contest::Phase::awaitingRoll) (void)table.RollDice();
}

// The order matters: the scene and the controller are checked before started() is asked, so this
// can be called on a device that is still in the menu.
bool ContestDevices::AtTable(Device& device) {
  return device.app->scenes().active() == "GameScene" &&
         device.app->instances().get<contest::LudoGameController>() != nullptr &&
         device.app->instances().get<contest::LudoGameController>()->started();
}

bool ContestDevices::GameOver(Device& device) { return AtTable(device) && Gui(device).FinishWindowActive; }

contest::GameManager& ContestDevices::Session(Device& device) { return contest::GameManager::Of(*device.app); }

// Add() creates the manager through CloudManager::Of(), so the pointer is set for any device in
// the list.
contest::CloudManager& ContestDevices::Cloud(Device& device) {
  return *device.app->instances().get<contest::CloudManager>();
}

// Dereferenced without a check, as are Table() and Room(), so callers make sure of AtTable()
// first.
contest::GameGUIController& ContestDevices::Gui(Device& device) {
  return *device.app->instances().get<contest::GameGUIController>();
}

contest::LudoGameController& ContestDevices::Table(Device& device) {
  return *device.app->instances().get<contest::LudoGameController>();
}

contest::TableRoom& ContestDevices::Room(Device& device) { return *device.app->instances().get<contest::TableRoom>(); }

services::RoomService& ContestDevices::Rooms(Device& device) { return *device.app->services().rooms; }

const rules::contest::GameState& ContestDevices::State(Device& device) { return Table(device).Play().state(); }

// Compares whole lines, so a fragment of a log line is not found.
bool ContestDevices::LogHas(Device& device, const std::string& line) {
  const auto& log = device.app->recent_log();
  return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace testing_support

namespace testing_support {

// One line per device for failure messages. The turn by the rules stands next to the one on the
// screen, so a display that lags behind can be told from a game that has gone apart. Devices away
// from the table are cut short, as they have no state to read.
std::string ContestDevices::Describe() {
  std::string text;
  for (auto& device : devices) {
    if (!AtTable(*device)) {
      text += fmt::format("{}: not at the table\n", device->id);
      continue;
    }
    const auto& state = State(*device);
    text += fmt::format("{}: turn {} shown {} phase {} rolls {} finished [{}] pending {} window {} hash {:x}\n", device->id,
                        state.turn, Gui(*device).currentPlayerIndex, static_cast<int>(state.phase), state.turnCount,
                        fmt::join(state.finishing(), " "), Room(*device).pending(), Gui(*device).FinishWindowActive,
                        state.hash());
  }
  return text;
}

}  // namespace testing_support
