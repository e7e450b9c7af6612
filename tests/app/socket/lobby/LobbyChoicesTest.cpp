// The lobby screens' choices that need no screen: colour turns, board changes, room codes, the
// rank order, the count-down's text and the search slots.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/MultiplayerModeSettings.h"
#include "app/socket/lobby/PrivateJoinManager.h"
#include "app/socket/lobby/SearchUserManager.h"
#include "app/socket/lobby/SpinWheelDot.h"

namespace {

using offlineplay::MultiplayerModeSettings;
using Colours = std::array<int, MultiplayerModeSettings::kSeats>;

// One click on a colour: the seat colours before it, the number of seats chosen, and the colours
// expected after it.
struct TurnCase {
  Colours before;
  int seats;
  Colours after;
};

// A turn moves the first colour to the end of the board's part of the array and shifts the others
// forward by one. Up to four seats turn the first four entries and leave the last two alone; five
// or six seats turn all six, so 1 to 6 become 2, 3, 4, 5, 6, 1.
TEST(SeatColours, AColourClickTurnsTheBoardsColoursOneStep) {
  const std::vector<TurnCase> cases = {
      {{1, 2, 3, 4, 5, 6}, 4, {2, 3, 4, 1, 5, 6}},  // blue, red, green, yellow -> red, green, yellow, blue
      {{1, 2, 3, 4, 5, 6}, 2, {2, 3, 4, 1, 5, 6}},  // fewer seats still turn the four-seat board
      {{4, 1, 2, 3, 5, 6}, 3, {1, 2, 3, 4, 5, 6}},
      {{1, 2, 3, 4, 5, 6}, 5, {2, 3, 4, 5, 6, 1}},
      {{6, 1, 2, 3, 4, 5}, 6, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    Colours colours = c.before;
    MultiplayerModeSettings::TurnColours(colours, c.seats);
    EXPECT_EQ(colours, c.after) << c.seats << " seats";
  }
}

// Two to four seats share one board and five or six share the other. Going from 4 to 5 crosses
// between them, while 2 to 3 and 5 to 6 stay on the same board.
TEST(SeatColours, OnlyMovesBetweenTheFourAndSixSeatBoardsResetColours) {
  struct Case {
    int before, after;
    bool crosses;
  };
  for (const auto& c : std::vector<Case>{{4, 5, true}, {5, 4, true}, {2, 6, true}, {6, 2, true}, {2, 3, false},
                                         {3, 4, false}, {5, 6, false}, {6, 5, false}}) {
    EXPECT_EQ(MultiplayerModeSettings::CrossesBoard(c.before, c.after), c.crosses) << c.before << " -> " << c.after;
  }
}

// The code is cut after seven characters and the remainder must be digits only: "1234567123" gives
// room 123. Nothing after the title, a sign, a letter or a space gives no room, and neither does a
// number too large for an int, as in the last case.
TEST(PrivateCodes, TheRoomNumberIsWhatFollowsTheSevenDigitTitle) {
  struct Case {
    const char* code;
    // Empty means the code is not valid, which differs from room 0, the number read from
    // "9999999000".
    std::optional<int> room;
  };
  for (const auto& c : std::vector<Case>{{"12345674", 4},
                                         {"1234567123", 123},
                                         {"9999999000", 0},
                                         {"1234567", std::nullopt},
                                         {"123", std::nullopt},
                                         {"", std::nullopt},
                                         {"1234567-5", std::nullopt},
                                         {"12345671a", std::nullopt},
                                         {"1234567 1", std::nullopt},
                                         {"123456799999999999", std::nullopt}}) {
    EXPECT_EQ(offlineplay::PrivateJoinManager::RoomOfCode(c.code), c.room) << '"' << c.code << '"';
  }
}

// Players with points come first in falling order, and equal points keep their arrival order, so
// "a" stays ahead of "d" at 90. The others follow unsorted, which is why "neg" with -5 stands
// before "zero2" with 0.
TEST(RankOrder, PointsFirstTiesAndPlayersWithoutPointsKeepTheServersOrder) {
  const std::vector<offlineplay::UserInfo> server = {
      {"zero1", 0, 1, {}}, {"b", 50, 2, {}}, {"a", 90, 3, {}},    {"c", 50, 4, {}},
      {"neg", -5, 5, {}},  {"zero2", 0, 6, {}}, {"d", 90, 7, {}}};
  std::vector<std::string> names;
  for (const auto& user : offlineplay::ContestManager::Ranked(server)) names.push_back(user.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "b", "c", "zero1", "neg", "zero2"}));
}

// The second argument is a minimum width: shorter numbers get leading zeros, and 123 is not cut to
// two digits.
TEST(SearchText, CountDownDigitsArePaddedToTwo) {
  EXPECT_EQ(offlineplay::SearchUserManager::pad(7, 2), "07");
  EXPECT_EQ(offlineplay::SearchUserManager::pad(40, 2), "40");
  EXPECT_EQ(offlineplay::SearchUserManager::pad(0, 2), "00");
  EXPECT_EQ(offlineplay::SearchUserManager::pad(123, 2), "123");
  EXPECT_EQ(offlineplay::SearchUserManager::pad(5, 4), "0005");
}

TEST(SearchText, EverySeatCountHasOneSlotPerSeat) {
  for (int seats = 2; seats <= 6; ++seats) {
    EXPECT_EQ(offlineplay::SearchUserManager::SlotPositions(seats).size(), static_cast<std::size_t>(seats));
  }
  // Pins one position as well, since the sizes alone would not notice slots that moved or changed
  // places.
  EXPECT_EQ(offlineplay::SearchUserManager::SlotPositions(4)[2], (engine::Vec2{0, -279}));
}

// The difference is reduced to one turn and then taken the shorter way, so it is at most 180. For
// 350 and 10 the difference of 340 becomes 20; for 720 and 30, 690 becomes 330 and then 30.
TEST(RingLights, AnglesAreTheShortestWayRound) {
  EXPECT_FLOAT_EQ(offlineplay::SpinWheelDot::AngleBetween(350, 10), 20);
  EXPECT_FLOAT_EQ(offlineplay::SpinWheelDot::AngleBetween(10, 350), 20);
  EXPECT_FLOAT_EQ(offlineplay::SpinWheelDot::AngleBetween(-360, 180), 180);
  EXPECT_FLOAT_EQ(offlineplay::SpinWheelDot::AngleBetween(720, 30), 30);
}

}  // namespace
