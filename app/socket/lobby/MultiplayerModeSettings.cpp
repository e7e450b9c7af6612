/*
 * Collects the choices for a game and writes them into the shared table choice, which the table
 * scene and the room requests start from. Variant, seat count and the player's colour are stored
 * as soon as they are clicked, while the stake, the names and the full colour list are stored only
 * by the start controls. Enabling the screen lays its parts out for the mode already set in the
 * table choice, so the mode has to be chosen before the screen is shown. Seat colours live in
 * `players`, whose first four or all six entries are in use depending on the board.
 */
#include "app/socket/lobby/MultiplayerModeSettings.h"

#include <charconv>

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {
namespace {

constexpr const char* kTableScene = "GameSceneoff";

void show_all(const std::vector<engine::Node*>& parts, bool shown) {
  for (engine::Node* part : parts) {
    if (part != nullptr) part->set_active(shown);
  }
}

struct TogglePlace {
  int child;
  engine::Vec2 at;
};

// Where the seat-count toggles stand (and which are shown) for each mode.
const std::vector<TogglePlace>& toggles_for(WIFI mode) {
  // The lists are static, so the returned reference stays valid after the call. Playing against
  // the computer shares the local layout with all five toggles; the private room shows only
  // children 1, 3 and 5.
  static const std::vector<TogglePlace> local = {
      {1, {-289, 55}}, {2, {-289, -31}}, {3, {-289, -120}}, {4, {45, 55}}, {5, {46.4f, -30.6f}}};
  static const std::vector<TogglePlace> online = {{1, {-271, 42}}};
  static const std::vector<TogglePlace> privateRoom = {{1, {-271, 42}}, {3, {-271, -27}}, {5, {-271, -96}}};
  switch (mode) {
    case WIFI::online:
      return online;
    case WIFI::privateRoom:
      return privateRoom;
    case WIFI::offline:
    case WIFI::vsComputer:
      break;
  }
  return local;
}

}  // namespace

bool MultiplayerModeSettings::CrossesBoard(int before, int after) {
  // Two to four seats use one board, five and six the other: 4 to 5 crosses, while 2 to 4 and 5 to
  // 6 do not.
  return (before < 5 && after > 4) || (before >= 5 && after <= 4);
}

void MultiplayerModeSettings::TurnColours(std::array<int, kSeats>& colours, int seatCount) {
  const int m = seatCount < 5 ? 4 : 6;
  for (int i = 0; i < m; ++i) {
    auto& colour = colours[static_cast<std::size_t>(i)];
    // Colours run from 1 to m and wrap. With two seats m is 4, so {1, 2, 3, 4, 5, 6} becomes {2,
    // 3, 4, 1, 5, 6}; with six seats it becomes {2, 3, 4, 5, 6, 1}.
    colour = colour + 1 > m ? 1 : colour + 1;
  }
}

void MultiplayerModeSettings::awake() {
  table_.variant = GameMode::classic;
  table_.colour = PlayerType::blue;
  table_.seats = GamePlayType::two;
}

void MultiplayerModeSettings::start() {
  for (std::size_t i = 0; i < GameModes.size(); ++i) {
    if (auto* button = GameModes[i]->get_component<ui::Button>()) {
      // The index is captured by value because the loop variable is gone by the time a click
      // arrives.
      button->on_click.add(liveness(), [this, i] { OnValueChange_GameMode(static_cast<int>(i)); });
    }
  }
  for (std::size_t i = 0; i < NumberOfPlayers.size(); ++i) {
    if (auto* button = NumberOfPlayers[i]->get_component<ui::Button>()) {
      button->on_click.add(liveness(), [this, i] { OnValueChange_NumberOfPlayers(static_cast<int>(i)); });
    }
  }
  for (const auto* row : {&SelectPlayer, &SelectPlayer2}) {
    for (std::size_t i = 0; i < row->size(); ++i) {
      if (auto* button = (*row)[i]->get_component<ui::Button>()) {
        button->on_click.add(liveness(), [this, i] { OnValueChange_SelectedPlayer(static_cast<int>(i)); });
      }
      // Entries five and six start hidden, which fits the initial count of two; choosing five or
      // six seats shows them.
      if (i >= 4) (*row)[i]->set_active(false);
    }
  }
  ShowStake();
}

void MultiplayerModeSettings::on_enable() {
  if (!onlinemodes.empty() && onlinemodes.front() != nullptr) onlinemodes.front()->set_active(false);
  if (!privatemodes.empty() && privatemodes.front() != nullptr) privatemodes.front()->set_active(false);
  if (PlayersNumber != nullptr) {
    for (std::size_t c = 1; c < PlayersNumber->child_count() && c <= 5; ++c) {
      // Only the toggle in child 1 ends up on, in step with the two seats stored below.
      if (auto* toggle = PlayersNumber->child(c).get_component_in_children<ui::Toggle>()) toggle->set_is_on(c == 1);
    }
  }
  table_.seats = GamePlayType::two;
  ArrangeForMode();
}

void MultiplayerModeSettings::ArrangeForMode() {
  const WIFI mode = table_.mode;
  const std::vector<engine::Node*>* shown = &offlinemodes;
  if (mode == WIFI::online) shown = &onlinemodes;
  if (mode == WIFI::vsComputer) shown = &vscomputermodes;
  if (mode == WIFI::privateRoom) shown = &privatemodes;
  // Hide every other mode's parts first, so that a part two modes share stays shown.
  for (const auto* parts : {&offlinemodes, &onlinemodes, &vscomputermodes, &privatemodes}) {
    if (parts != shown) show_all(*parts, false);
  }
  show_all(*shown, true);
  if (PlayersNumber == nullptr) return;
  // Child 0 is not a toggle and is left alone. All toggles are hidden first, so those the mode
  // does not list stay hidden.
  for (std::size_t c = 1; c < PlayersNumber->child_count() && c <= 5; ++c) PlayersNumber->child(c).set_active(false);
  for (const auto& place : toggles_for(mode)) {
    if (static_cast<std::size_t>(place.child) >= PlayersNumber->child_count()) continue;
    engine::Node& toggle = PlayersNumber->child(static_cast<std::size_t>(place.child));
    toggle.set_active(true);
    toggle.set_position(place.at);
  }
}

void MultiplayerModeSettings::OnValueChange_GameMode(int index) {
  // The index is cast straight to the variant, so anything outside 0 to 2 is dropped.
  if (index < 0 || index > 2) return;
  table_.variant = static_cast<GameMode>(index);
}

void MultiplayerModeSettings::OnValueChange_NumberOfPlayers(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= NumberOfPlayers.size()) return;
  const std::string& name = NumberOfPlayers[static_cast<std::size_t>(index)]->name();
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name has to be a number from 2 to 6: "4" passes, while "4x" stops early and "7" is
  // out of range. A refused name leaves the earlier choice untouched.
  if (ec != std::errc() || end != name.data() + name.size() || n < 2 || n > kSeats) {
    app().log(fmt::format("the seat-count button \"{}\" names no seat count", name));
    return;
  }
  // This compares with the old count, so it has to run before playercount is replaced. Without the
  // reset, a six-seat order such as {3, 4, 5, 6, 1, 2} would leave colours 5 and 6 on the
  // four-seat board.
  if (CrossesBoard(playercount, n)) InitColor();
  for (const auto* row : {&SelectPlayer, &SelectPlayer2}) {
    // Five seats also show all six entries, since five and six share a board.
    for (std::size_t i = 4; i < row->size(); ++i) (*row)[i]->set_active(n > 4);
  }
  playercount = n;
  table_.seats = static_cast<GamePlayType>(n);
}

void MultiplayerModeSettings::InitColor() {
  players = {1, 2, 3, 4, 5, 6};
  for (std::size_t i = 0; i < players.size(); ++i) ShowSwatch(i);
  // The player's colour follows seat 0, as a colour click leaves it.
  table_.colour = static_cast<PlayerType>(players[0]);
}

void MultiplayerModeSettings::OnValueChange_SelectedPlayer(int) {
  TurnColours(players, playercount);
  // The same limit as in TurnColours, so exactly the swatches whose colour moved are redrawn.
  const std::size_t m = playercount < 5 ? 4 : 6;
  for (std::size_t i = 0; i < m; ++i) ShowSwatch(i);
  table_.colour = static_cast<PlayerType>(players[0]);
}

void MultiplayerModeSettings::ShowSwatch(std::size_t seat) {
  const auto colour = static_cast<PlayerType>(players[seat]);
  for (const auto* row : {&SelectPlayer, &SelectPlayer2}) {
    if (seat >= row->size()) continue;
    if (auto* swatch = (*row)[seat]->find("Swatch")) {
      if (auto* sprite = swatch->get_component<ui::Sprite>()) sprite->picture = fmt::format("pawn_{}", name_of(colour));
    }
  }
}

void MultiplayerModeSettings::Plus() {
  // Stops at the last offered step: with three steps, count ends at 2. With none offered it stays
  // 0.
  if (count + 1 < static_cast<int>(stakes.size())) ++count;
  ShowStake();
}

void MultiplayerModeSettings::Minus() {
  if (count > 0) --count;
  ShowStake();
}

std::optional<RoomStake> MultiplayerModeSettings::ChosenStake() const {
  // A negative count would turn into a huge unsigned value here and so fail the range check as
  // well.
  const auto offered = static_cast<std::size_t>(count);
  return offered < stakes.size() ? RoomStake::Step(stakes[offered]) : std::nullopt;
}

void MultiplayerModeSettings::ShowStake() {
  const auto chosen = ChosenStake();
  // Without a valid step the labels keep their earlier text.
  if (!chosen) return;
  if (stake_money != nullptr) stake_money->text = std::to_string(chosen->stake());
  if (win_money != nullptr) win_money->text = std::to_string(chosen->prize());
}

void MultiplayerModeSettings::TakeStake() const { table_.stake = ChosenStake().value_or(RoomStake{}); }

void MultiplayerModeSettings::OnStart() {
  if (table_.mode != WIFI::privateRoom) return OnStartGame();
  // The stake is stored before the room manager is called, so the request starts with the table
  // choice already up to date.
  TakeStake();
  if (Roommanager != nullptr) Roommanager->CreateRoom();
  MenuManager::Close(&node());
}

void MultiplayerModeSettings::OnStartOnline() {
  TakeStake();
  MenuManager::Show(SearchPanel);
  if (Roommanager != nullptr) Roommanager->Check_Match_Way();
}

void MultiplayerModeSettings::OnStartGame() {
  // Against computer opponents the names already in the table choice are kept.
  if (!table_.computer_opponents) {
    playersName.clear();
    for (std::size_t i = 0; i < SelectPlayer2.size(); ++i) {
      auto* input = SelectPlayer2[i]->find("PlayerName");
      auto* field = input != nullptr ? input->get_component<ui::Input>() : nullptr;
      // A seat without an input field keeps its earlier name. That is why the new list is built
      // apart and replaces table_.names only after the loop; at() throws if there is no earlier
      // name for the seat.
      playersName.push_back(field != nullptr ? field->text() : table_.names.at(i));
    }
    table_.names = playersName;
  }
  // All six colours are passed on, whatever the seat count, and before the scene load is
  // requested.
  table_.colours.assign(players.begin(), players.end());
  app().scenes().load(kTableScene);
}

void MultiplayerModeSettings::HidenPanel() {
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

}  // namespace offlineplay
