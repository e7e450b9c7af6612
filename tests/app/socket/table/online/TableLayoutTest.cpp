// Every table screen of both boards as a player meets it, checked the way a player looks at it:
// text inside its box, no text over other text or under a control, no placeholder picture.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/shared/Canvas.h"
#include "app/socket/table/GameUIController.h"
#include "rules/socket/BoardLayout.h"
#include "tests/app/socket/table/online/OnlineTableFixture.h"
#include "tests/support/GeneratedPictures.h"
#include "tests/support/LayoutAudit.h"

namespace table_testing {
namespace {

using offlineplay::WIFI;

// Long names, as the server hands out to guests.
std::vector<std::string> members(int seats) {
  std::vector<std::string> names{"me"};
  // The number starts at 91: four seats give me, Guest6017791, Guest6017792 and Guest6017793, the
  // last being who leaves in the departure screen.
  for (int i = 1; i < seats; ++i) names.push_back(fmt::format("Guest60177{:02}", 90 + i));
  return names;
}

// Screen's steps take the fixture by reference, and the fixture in turn returns Screens, so one of
// the two has to be declared ahead.
class TableLayoutTest;

// One state of the table to audit: how it is opened, and the steps from there to the screen, which
// do nothing unless given.
struct Screen {
  std::string name;
  OnlineSetup setup;
  std::function<void(TableLayoutTest&)> reach = [](TableLayoutTest&) {};
};

class TableLayoutTest : public OnlineTableTest {
 protected:
  layout_audit::PictureExists pictures = testing_support::generated_pictures();

  // A member rather than a free function, so that the lambdas it builds may call the fixture's
  // protected helpers.
  static std::vector<Screen> screens();

  void Tap(const std::string& path) {
    ASSERT_TRUE(app->find("UI Root/Camera/" + path)->get_component<ui::Button>()->click()) << path;
  }
  offlineplay::GameUIController& panels() { return *offlineplay::GameUIController::Find(*app); }
  void EndGame() {
    socket->hear("GAME_END", "{}");
    Tick(2.5);
  }

  // With LUDO_SCREENS_OUT set, each screen is also drawn there as the window would draw it.
  void Capture(const std::string& name) const {
    const char* folder = std::getenv("LUDO_SCREENS_OUT");
    // Unset and empty both mean no drawing, so an ordinary run writes no pictures.
    if (folder == nullptr || *folder == '\0') return;
    std::string file = "table " + name;
    // Only the file name is changed, not the folder: "ranking 2 seats" is written as
    // table_ranking_2_seats.png.
    std::replace(file.begin(), file.end(), ' ', '_');
    sdl::RendererOptions boards;
    boards.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
    boards.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
    const auto written = sdl::render_to_png(*app, std::filesystem::path(folder) / (file + ".png"), 540, 960, boards);
    EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
  }
};

std::vector<Screen> TableLayoutTest::screens() {
  std::vector<Screen> all;
  for (int seats = 2; seats <= 6; ++seats) {
    all.push_back({fmt::format("computer {} seats", seats), {.members = members(seats), .mode = WIFI::vsComputer}});
    all.push_back({fmt::format("online {} seats", seats), {.members = members(seats), .stake = 50}});
  }
  all.push_back({"computer fallback", {.members = members(4), .mode = WIFI::vsComputer, .botFallback = true}});
  all.push_back({"private room", {.members = members(2), .mode = WIFI::privateRoom}});
  for (int seats : {2, 4, 6})
    all.push_back({fmt::format("ranking {} seats", seats), {.members = members(seats), .roomWinMoney = 9000},
                   [](TableLayoutTest& t) { t.EndGame(); }});
  all.push_back({"ranking after a departure", {.members = members(4), .roomWinMoney = 900}, [](TableLayoutTest& t) {
                   // The leave has to be heard before the game ends, so that the ranking is drawn
                   // with one of the four already gone.
                   t.socket->hear("REQ_LEAVE_ROOM_RESULT", R"({"result":"success","username":"Guest6017793"})");
                   t.EndGame();
                 }});
  // Four and six seats fill the two boards, so each panel is checked over both.
  for (int seats : {4, 6}) {
    const OnlineSetup setup{.members = members(seats), .stake = 50};
    all.push_back({fmt::format("chat {} seats", seats), setup, [](TableLayoutTest& t) {
                     t.panels().OpenChat();
                     t.Tick(0.5);
                   }});
    all.push_back({fmt::format("settings {} seats", seats), setup, [](TableLayoutTest& t) {
                     t.panels().OpenSettings();
                     t.Tick(0.5);
                   }});
    all.push_back({fmt::format("rules {} seats", seats), setup, [](TableLayoutTest& t) {
                     t.panels().OpenGameRule();
                     t.Tick(0.5);
                   }});
    all.push_back({fmt::format("leave question {} seats", seats), setup,
                   [](TableLayoutTest& t) { t.Tap("ExitButton"); }});
    all.push_back({fmt::format("stacked pawns {} seats", seats), {.members = members(seats), .mode = WIFI::offline},
                   [](TableLayoutTest& t) {
                     // Seat 0 stacks three pawns on its path index 5, while seat 1 has a single
                     // pawn out at its index 9.
                     for (int p = 0; p < 3; ++p) ASSERT_TRUE(t.table().Play().PlacePawn(0, p, 5));
                     ASSERT_TRUE(t.table().Play().PlacePawn(1, 0, 9));
                     t.Tick(0.3);
                   }});
  }
  return all;
}

TEST_F(TableLayoutTest, EveryTableScreenReadsCleanly) {
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    // One fixture serves all the screens, so scope_ is emptied before the next table opens.
    scope_.reset();
    Open(screen.setup);
    screen.reach(*this);
    // Comes on top of the time the steps took: the chat, for one, is audited 0.5 + 0.5 = 1 second
    // after it opens.
    Tick(0.5);
    const auto findings = layout_audit::audit(*app, pictures);
    EXPECT_TRUE(findings.empty()) << fmt::format("{}", fmt::join(findings, "\n"));
    // The outer seats' names stay on the screen, however long.
    for (const auto* seat : table().PlayerControllers) {
      if (!seat->node().active_in_hierarchy()) continue;
      // Positions count from the middle of the canvas, so one test covers both edges. On a canvas
      // 1000 wide, a name 300 wide centred at -350 reaches 350 + 150 = 500 and just fits.
      const float middle = seat->NickNameLabel->node().world_position().x;
      const float half = seat->NickNameLabel->fitted().extent.x / 2;
      EXPECT_LE(std::abs(middle) + half, scenes::kCanvasWidth / 2) << seat->NickNameLabel->text;
    }
    // The checks above don't stop the test on failure, so a screen with findings is drawn too.
    Capture(screen.name);
  }
}

}  // namespace
}  // namespace table_testing
