/*
 * Builds one screen that serves four ways to play: offline, against the computer, online and in a
 * private room. The controls for all of them are created at once, some in the same place, and the
 * controller receives a list of nodes for each way. A node may stand in several lists. The marks
 * on the chips do not store a choice; they read it from the session's table or from a toggle.
 */
#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/platform/ui/ToggleGroup.h"
#include "app/scenes/shared/ChoiceMark.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/MultiplayerModeSettings.h"
#include "app/socket/session/SessionTypes.h"
#include "app/socket/session/TableChoice.h"
#include "protocol/socket/StakeTable.h"

namespace scenes {
namespace {

// The steps of the stake table a player may choose: every one with a stake.
std::vector<std::size_t> offered_steps() {
  // Collects positions in the stake table, not amounts. With stakes of 0, 100 and 500 the result
  // would be 1 and 2, so a value from this list must be used as an index into the full table.
  std::vector<std::size_t> steps;
  for (std::size_t i = 0; i < protocol::socket::kStakeTable.size(); ++i)
    if (protocol::socket::kStakeTable[i].stake > 0) steps.push_back(i);
  return steps;
}

// Six seat entries, each a colour swatch with a name input.
std::vector<engine::Node*> seat_row(engine::Node& panel, const char* name, float top) {
  auto& row = panel.add_child(name);
  row.set_position({0, top});
  std::vector<engine::Node*> entries;
  for (int i = 0; i < offlineplay::MultiplayerModeSettings::kSeats; ++i) {
    // The entry is its swatch's tap area; the name field sits beside it, clear of that area.
    auto& entry = row.add_child(fmt::format("Seat{}", i));
    // Even entries go left and odd ones right, with a new row after every two. Entry 3 lands at x
    // 50, y -90 and entry 4 at x -290, y -180.
    entry.set_position({i % 2 == 0 ? -290.0f : 50.0f, -90.0f * static_cast<float>(i / 2)});
    entry.add_component<ui::Button>().size = engine::Vec2{80, 80};
    auto& swatch = entry.add_child("Swatch");
    // Seats count from 0 but the player types used here start at 1, hence the added one.
    swatch.add_component<ui::Sprite>(fmt::format("pawn_{}", name_of(static_cast<offlineplay::PlayerType>(i + 1)))).size = {64, 64};
    add_input(entry, "PlayerName", fmt::format("Player{}", i + 1), {160, 0}, {220, 64});
    entries.push_back(&entry);
  }
  return entries;
}

}  // namespace

offlineplay::MultiplayerModeSettings& build_game_settings_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "MultiplayerModePanel", kTallPanel);
  auto& settings = panel.add_component<offlineplay::MultiplayerModeSettings>(parts.session.table);
  settings.menuManager = &parts.menu;
  settings.Roommanager = &parts.lobby;
  parts.menu.MultiplayerModePanel = &panel;
  parts.menu.CreateRoomPanel = &panel;  // the private-room form of the same screen
  add_label(panel, "Title", "Game settings", {0, kTitleRow}, 48);

  auto& variants = panel.add_child("Variants");
  variants.set_position({0, 390});
  auto& table = parts.session.table;
  // The cast relies on the first three game modes having the values 0 to 2. The chips stand at x
  // -210, 0 and 210 and enter the list in that order, so a chip's index equals its mode's value.
  for (int v = 0; v < 3; ++v) {
    const auto variant = static_cast<offlineplay::GameMode>(v);
    auto& chip = add_button(variants, std::string(name_of(variant)), std::string(name_of(variant)),
                            {-210.0f + 210.0f * static_cast<float>(v), 0}, {190, 80})
                     .node();
    // The variant is captured by value because it belongs to one pass of the loop, while the table
    // is captured by reference so that the mark follows later changes.
    mark_choice(chip, [&table, variant] { return table.variant == variant; });
    settings.GameModes.push_back(&chip);
  }

  // The settings place the seat counts in two columns left of the group's middle; the group is
  // shifted right so that those columns stand evenly on the panel.
  constexpr float kColumnsShift = 122;
  auto& seats = panel.add_child("PlayersNumber");
  seats.set_position({kColumnsShift, 220});
  auto& group = seats.add_component<ui::ToggleGroup>();
  add_label(seats, "Caption", "Players", {-kColumnsShift, 110}, 30);
  // The list starts at two players, so index 0 means two seats and index 4 means six.
  for (int n = 2; n <= 6; ++n) {
    auto& button = add_button(seats, std::to_string(n), std::to_string(n), {}, {150, 64});
    // The seat count's state, shown by the chip it lies on.
    auto& check = button.node().add_child("Check").add_component<ui::Toggle>();
    check.set_group(&group);
    // A press asks for "on" and does not flip the toggle, so pressing the chosen count again does
    // not clear it.
    button.on_click.add([&check] { check.set_is_on(true, false); });
    // The mark reads the toggle itself, so a change that does not come from a press on this chip
    // shows as well.
    mark_choice(button.node(), [&check] { return check.is_on(); });
    settings.NumberOfPlayers.push_back(&button.node());
  }
  settings.PlayersNumber = &seats;

  // Both rows lie at the same height and would cover each other, so only one may be visible at a
  // time. The separate mode lists below keep them apart.
  settings.SelectPlayer2 = seat_row(panel, "OfflineSeats", 20);
  settings.SelectPlayer = seat_row(panel, "ComputerSeats", 20);
  settings.offlinemodes = {panel.find("OfflineSeats")};
  settings.vscomputermodes = {panel.find("ComputerSeats")};

  auto& stake = panel.add_child("Stake");
  stake.set_position({0, -250});
  add_label(stake, "StakeCaption", "Entry", {-150, 60}, 28);
  add_label(stake, "WinCaption", "Prize", {150, 60}, 28);
  settings.stake_money = &add_label(stake, "StakeMoney", "", {-150, 0}, 40);
  settings.win_money = &add_label(stake, "WinMoney", "", {150, 0}, 40);
  add_action(stake, "Minus", "-", {-290, 0}, [&settings] { settings.Minus(); }, {70, 70});
  add_action(stake, "Plus", "+", {290, 0}, [&settings] { settings.Plus(); }, {70, 70});
  settings.stakes = offered_steps();

  // The two hints share one position as well, and each belongs to a single mode list.
  auto& onlineHint = add_label(panel, "OnlineHint", "Two players, matched on the server", {0, -150}, 26).node();
  auto& privateHint = add_label(panel, "PrivateHint", "Share the code with your friends", {0, -150}, 26).node();
  // This button serves offline, computer and private games. The online one takes the same place
  // but calls a different method, so the two must not be shown together.
  auto& start = add_action(panel, "Start", "Start", {0, -420}, [&settings] { settings.OnStart(); }, {300, 100}).node();
  auto& onlineStart =
      add_action(panel, "OnlineStart", "Find a match", {0, -420}, [&settings] { settings.OnStartOnline(); }, {300, 100})
          .node();
  // Added to lists that were first filled above, before this button existed.
  settings.offlinemodes.push_back(&start);
  settings.vscomputermodes.push_back(&start);
  // The stake block is in both lists. When changing modes, the old list has to be hidden before
  // the new one is shown, or the block would vanish with the old list.
  settings.onlinemodes = {&onlineHint, &stake, &onlineStart};
  settings.privatemodes = {&privateHint, &stake, &start};
  add_close(panel, kCloseCorner, [&settings] { settings.HidenPanel(); });
  return settings;
}

}  // namespace scenes
