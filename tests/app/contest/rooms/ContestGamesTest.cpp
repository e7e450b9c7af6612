// Whole contest games between devices that meet through the room service: every device builds
// the same seats, and the boards agree to the end.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "tests/app/contest/rooms/ContestDevices.h"
#include "tests/app/contest/rooms/NetCloud.h"

namespace {

using contest::MyGameType;
using testing_support::CloudKind;
using testing_support::ContestDevices;

// Runs one parameterised test over four line-ups of devices and both kinds of cloud, eight cases
// in all. Each case gathers its devices at one table, compares their seat lists and table seeds
// with those of device 0, and then lets ExpectOneGame play the game out. A Meeting says how many
// devices search, for which game type, and how many bots must fill the seats left over.
struct Meeting {
  const char* name;
  int devices;
  MyGameType type;
  int bots;
};

class ContestGames : public ::testing::TestWithParam<std::tuple<Meeting, CloudKind>> {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the cloud must stay above
  // the table, which asks it for a factory and keeps calling it after frames.
  std::unique_ptr<testing_support::Cloud> cloud = testing_support::MakeCloud(std::get<1>(GetParam()));
  ContestDevices table{cloud->factory(), [this](double seconds) { cloud->advance(seconds); }};
};

TEST_P(ContestGames, DevicesMeetPlayAWholeGameAndAgree) {
  const Meeting meeting = std::get<0>(GetParam());
  ASSERT_TRUE(table.Meet(meeting.devices, meeting.type));
  const auto seats = table.SeatIds(*table.devices[0]);
  // The bots make up the difference: two devices at a four-seat table must leave exactly two ids
  // containing "_BOT".
  const int expectedSeats = meeting.type == MyGameType::TwoPlayer ? 2 : 4;
  ASSERT_EQ(static_cast<int>(seats.size()), expectedSeats);
  EXPECT_EQ(std::count_if(seats.begin(), seats.end(), [](const auto& id) { return id.find("_BOT") != std::string::npos; }),
            meeting.bots);
  for (auto& device : table.devices) {
    EXPECT_EQ(table.SeatIds(*device), seats) << device->id << " sits the table in another order";
    EXPECT_EQ(table.Session(*device).tableSeed, table.Session(*table.devices[0]).tableSeed);
    // Each human seat has its member number for its video tile; bots have none.
    for (std::size_t s = 0; s < seats.size(); ++s)
      EXPECT_EQ(table.LogHas(*device, fmt::format("Active player index is : {}", s)), seats[s].find("_BOT") == std::string::npos)
          << device->id << " seat " << s;
  }
  table.ExpectOneGame();
}

INSTANTIATE_TEST_SUITE_P(
    TwoAndFourDevices, ContestGames,
    ::testing::Combine(::testing::Values(Meeting{"TwoDevicesTwoSeats", 2, MyGameType::TwoPlayer, 0},
                                         Meeting{"TwoDevicesAndTwoBots", 2, MyGameType::FourPlayer, 2},
                                         Meeting{"ThreeDevicesAndABot", 3, MyGameType::FourPlayer, 1},
                                         Meeting{"FourDevices", 4, MyGameType::FourPlayer, 0}),
                       ::testing::Values(CloudKind::inProcess, CloudKind::net)),
    [](const auto& test) {
      // Test names must be unique within the suite, so the cloud's name is added to the meeting's,
      // as in "FourDevicesInProcess".
      return std::string(std::get<0>(test.param).name) + testing_support::NameOf(std::get<1>(test.param));
    });

}  // namespace
