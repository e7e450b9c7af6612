// Whole contest games between devices that meet through the room service: every device builds
// the same seats, and the boards agree to the end.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "tests/app/contest/rooms/ContestDevices.h"

namespace {

using contest::MyGameType;
using testing_support::ContestDevices;

constexpr double kGameBound = 6000;

struct Meeting {
  const char* name;
  int devices;
  MyGameType type;
  int bots;
};

class ContestGames : public ::testing::TestWithParam<Meeting> {
 protected:
  testing_support::InProcessCloud cloud;
  ContestDevices table{cloud.factory(), [this](double seconds) { cloud.advance(seconds); }};

  void Meet(int count, MyGameType type) {
    for (int d = 0; d < count; ++d) table.Add(fmt::format("player{}", d), 100 + static_cast<std::uint64_t>(d));
    for (auto& device : table.devices) {
      table.Search(*device, {.type = type});
      table.Run(0.5);
    }
    ASSERT_TRUE(table.RunUntil([&] {
      return std::all_of(table.devices.begin(), table.devices.end(), [&](auto& d) { return table.AtTable(*d); });
    }, 60)) << "every device opens the table";
  }

  std::vector<std::string> SeatIds(ContestDevices::Device& device) {
    std::vector<std::string> ids;
    for (const auto& seat : table.Gui(device).playerObjects) ids.push_back(seat.id);
    return ids;
  }

  // Devices still at the table when it ended agree on the whole board; a device whose player
  // finished first stopped there and agrees on the order as far as it saw it.
  void ExpectOneGame() {
    ASSERT_TRUE(table.RunUntil([&] {
      return std::all_of(table.devices.begin(), table.devices.end(), [&](auto& d) { return table.GameOver(*d); });
    }, kGameBound)) << table.Describe();
    std::vector<int> order;
    std::optional<std::uint64_t> hash;
    for (auto& device : table.devices) {
      const auto& state = table.State(*device);
      if (state.finishing().size() > order.size()) order = state.finishing();
    }
    for (auto& device : table.devices) {
      const auto& state = table.State(*device);
      const auto seen = state.finishing();
      EXPECT_TRUE(std::equal(seen.begin(), seen.end(), order.begin())) << device->id;
      if (state.phase != rules::contest::Phase::over) continue;
      if (!hash) hash = state.hash();
      EXPECT_EQ(state.hash(), *hash) << device->id << " ends on another board";
      EXPECT_EQ(seen, order);
    }
    EXPECT_TRUE(hash.has_value()) << "some device saw the game to its end";
  }
};

TEST_P(ContestGames, DevicesMeetPlayAWholeGameAndAgree) {
  const Meeting meeting = GetParam();
  Meet(meeting.devices, meeting.type);
  const auto seats = SeatIds(*table.devices[0]);
  const int expectedSeats = meeting.type == MyGameType::TwoPlayer ? 2 : 4;
  ASSERT_EQ(static_cast<int>(seats.size()), expectedSeats);
  EXPECT_EQ(std::count_if(seats.begin(), seats.end(), [](const auto& id) { return id.find("_BOT") != std::string::npos; }),
            meeting.bots);
  for (auto& device : table.devices) {
    EXPECT_EQ(SeatIds(*device), seats) << device->id << " sits the table in another order";
    EXPECT_EQ(table.Session(*device).tableSeed, table.Session(*table.devices[0]).tableSeed);
  }
  ExpectOneGame();
}

INSTANTIATE_TEST_SUITE_P(
    TwoAndFourDevices, ContestGames,
    ::testing::Values(Meeting{"TwoDevicesTwoSeats", 2, MyGameType::TwoPlayer, 0},
                      Meeting{"TwoDevicesAndTwoBots", 2, MyGameType::FourPlayer, 2},
                      Meeting{"ThreeDevicesAndABot", 3, MyGameType::FourPlayer, 1},
                      Meeting{"FourDevices", 4, MyGameType::FourPlayer, 0}),
    [](const auto& meeting) { return std::string(meeting.param.name); });

}  // namespace
