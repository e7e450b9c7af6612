/*
 * Builds what surrounds the board as children of one camera node and wires it in both directions.
 * Buttons call the panel controller or the table, while the table receives pointers and callbacks
 * for the labels, popup and effects it drives. The panel controller and the window stack come
 * first, because the later pieces take references to them. Several nodes are not handed over and
 * can be reached only by their shared names.
 */
#include "app/scenes/socket/TablePanelsBuilder.h"

#include <string>

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Animator.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/BackKeyWindow.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/ConfirmDialog.h"
#include "app/scenes/shared/Toast.h"
#include "app/scenes/socket/ExitPanelBuilder.h"
#include "app/scenes/socket/ProfileFigures.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/scenes/socket/TableChatBuilder.h"
#include "app/scenes/socket/TableInfoPanels.h"
#include "app/socket/lobby/UserProfiler.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"
#include "app/ui_support/WindowStack.h"
#include "app/ui_support/WindowStackElement.h"

namespace scenes {
namespace {

namespace names = offlineplay::names;
using Close = void (offlineplay::GameUIController::*)();

constexpr float kTopBarRow = 612;   // the Settings, Rules and Exit buttons
constexpr float kFiguresRow = 535;  // the player's coins and the prize, each under its caption
constexpr float kWarningRow = 502;  // between the top bar's figures and the seat panels

// A panel that slides in from the right edge onto the middle of the screen. It stays active
// while slid away, so it is a window only from sliding in to sliding out.
engine::Node& slide_panel(engine::Node& camera, ui_support::WindowStack& windows, offlineplay::GameUIController& panels,
                          const char* name, Close close) {
  auto& panel = camera.add_child(name);
  panel.set_depth(50);
  // The resting place equals the tween's `from`, so the first slide starts where the panel already
  // is, without a jump.
  panel.set_position({kCanvasWidth, 0});
  panel.add_component<ui::Sprite>("panel").size = {600, 900};
  auto& slide = panel.add_component<engine::TweenPosition>();
  slide.from = {kCanvasWidth, 0};
  slide.to = {0, 0};
  slide.duration = 0.3;
  slide.easing = engine::Easing::EaseOut;
  // Left disabled so that the panel does not slide in as soon as the table is built.
  slide.set_enabled(false);
  // `close` is a member function pointer, which lets one helper serve three panels with different
  // close methods. It is captured by value because the parameter is gone by the time the button is
  // pressed.
  add_button(panel, "Close", "Close", {0, -380}).on_click.add(panels.liveness(), [&panels, close] { (panels.*close)(); });
  make_window(windows, panel).set_enabled(false);
  return panel;
}

// The outer popup node is the one switched on and off, while its child carries the animator, the
// background and all the contents, so they move as one. The table is given the popup, the grid and
// the note because it fills them when a round ends.
void build_end_popup(engine::Node& camera, ui_support::WindowStack& windows, offlineplay::LudoRoundController& table) {
  auto& popup = camera.add_child(names::kGameEndPopup);
  popup.set_depth(80);
  auto& animation = popup.add_child(names::kPopupAnimation);
  auto& animator = animation.add_component<ui::Animator>();
  animator.add_state("PopupOpen", 0.3);
  animator.add_state("PopupClose", 0.3);
  animation.add_component<ui::Sprite>("popup").size = {640, 900};
  add_label(animation, "RankingTitle", "Ranking", {0, 393}, 40);  // on the popup's title band
  table.RankNote = &add_label(animation, names::kRankNote, "", {0, -280}, 26);
  auto& grid = animation.add_child(names::kRankGrid).add_component<ui::Grid>();
  grid.node().set_position({0, 250});
  grid.cell_size = {560, 100};
  add_button(animation, "CloseButton", "OK", {0, -360}).on_click.add(table.liveness(), [&table] { table.CloseRankingPanel(); });
  popup.set_active(false);
  // The path starts at the popup. The button lies one level down, under the animated child, so its
  // bare name would not lead to it.
  make_window(windows, popup, std::string(names::kPopupAnimation) + "/CloseButton");
  table.GameEndPopup = &popup;
  table.RankGrid = &grid;
}

// A seat's profile card: the seat's name, photo and figures, under the names its screen reads.
void build_profile_card(engine::Node& camera, ui_support::WindowStack& windows, offlineplay::LudoRoundController& table) {
  auto& card = camera.add_child("UserProfilePanel");
  card.set_depth(60);
  card.add_component<ui::Sprite>("panel").size = {600, 800};
  auto& photo = card.add_child("Photo");
  photo.set_position({0, 300});
  photo.add_component<ui::Sprite>("avatar").size = {120, 120};
  auto& name = card.add_child("Username");
  name.set_position({0, 200});
  // An input field is used for display only, so editing is switched off.
  name.add_component<ui::Input>().interactable = false;
  add_profile_figures(card, 140);
  auto& profiler = card.add_component<offlineplay::UserProfiler>();
  add_button(card, "Close", "Close", {0, -340}).on_click.add(profiler.liveness(), [&profiler] { profiler.OnExit(); });
  // The table gets a callback instead of the card itself. The callback holds the profiler by
  // reference and is therefore valid only as long as the card's node exists.
  table.ShowProfileCard = [&profiler](const offlineplay::UserDetail& user, const std::string& picture) {
    profiler.SetUI(user, picture);
  };
  card.set_active(false);
  make_window(windows, card);
}

// Creates the effect switched off, so that it does not show while the table is being built. It
// returns a reference to the scene's node, so the callers may keep its address.
engine::Node& hidden_effect(engine::Node& camera, const char* name, double seconds) {
  auto& effect = ui::ParticleEffect::create(camera, name, seconds);
  effect.node().set_active(false);
  return effect.node();
}

}  // namespace

// Order matters where one piece uses another: each sliding panel is made before its contents, and
// the dialog and the toast exist before the handlers that capture them.
void build_table_panels(engine::Node& camera, offlineplay::LudoRoundController& table) {
  auto& panels = camera.add_component<offlineplay::GameUIController>();
  auto& windows = camera.add_component<ui_support::WindowStack>();
  // The helper returns the panel with its background, tween and close button, and the chat builder
  // then adds its grids to that same node.
  build_table_chat(slide_panel(camera, windows, panels, names::kChatPanel, &offlineplay::GameUIController::CloseChat));
  build_table_settings(
      slide_panel(camera, windows, panels, names::kSettingsPanel, &offlineplay::GameUIController::CloseSettings));
  auto& rules = slide_panel(camera, windows, panels, names::kGameRulePanel, &offlineplay::GameUIController::CloseGameRule);
  build_table_rules(rules);
  // Of the three sliding panels only this one is also made inactive; chat and settings stay active
  // beyond the right edge. It is switched off after its labels have been added.
  rules.set_active(false);
  add_button(camera, names::kChatIcon1, "Chat", {-280, -600}, {100, 60})
      .on_click.add(panels.liveness(), [&panels] { panels.OpenChat(); });
  add_button(camera, "SettingsButton", "Settings", {-250, kTopBarRow}, {160, 56})
      .on_click.add(panels.liveness(), [&panels] { panels.OpenSettings(); });
  add_button(camera, "RulesButton", "Rules", {0, kTopBarRow}, {160, 56})
      .on_click.add(panels.liveness(), [&panels] { panels.OpenGameRule(); });
  auto& leave = scenes::add_confirm_dialog(camera, names::kLeavePanel);
  // This dialog is dismissed with a button called "Cancel", so that name is passed; the sliding
  // panels and the profile card, whose button is "Close", pass none.
  make_window(windows, leave.node(), "Cancel");
  add_button(camera, "ExitButton", "Exit", {250, kTopBarRow}, {160, 56})
      .on_click.add(panels.liveness(), [&panels, &leave, &table] {
        // The cost is asked for at each press, not when the table is built, so the dialog shows
        // the figure that holds at that moment. Leaving the scene is passed along as the action to
        // confirm.
        leave.Ask("Leave the game?", panels.LeaveCost(), "Leave", [&table] { table.ExitGameScene(); });
      });
  auto& toast = scenes::add_toast(camera);
  table.ShowToast = [&toast](const std::string& text) { toast.Show(text); };

  // The practice note and the warning share one row and would overlap if both stood there, so the
  // note starts hidden.
  add_label(camera, names::kPractice, "Practice game: no coins at stake", {0, kWarningRow}, 22).node().set_active(false);
  auto& warning = add_label(camera, names::kWarning, "Play fair: leaving a game counts as a loss", {0, kWarningRow}, 22);
  auto& slide = warning.node().add_component<engine::TweenPosition>();
  // The warning crosses from one canvas width right of the middle to one canvas width left of it,
  // two widths in 12 seconds.
  slide.from = {kCanvasWidth, kWarningRow};
  slide.to = {-kCanvasWidth, kWarningRow};
  slide.duration = 12;
  slide.set_enabled(false);

  // Captions stand 36 above their figures, at 535 + 36 = 571, which keeps them under the top bar
  // at 612.
  add_label(camera, "MyPointsCaption", "Your coins", {-250, kFiguresRow + 36}, 18);
  table.MyPoints = &add_label(camera, names::kMyPoints, "0", {-250, kFiguresRow}, 28);
  add_label(camera, "WinMoneyCaption", "Prize", {250, kFiguresRow + 36}, 18);
  table.WinMoneyLabel = &add_label(camera, names::kWinMoney, "0", {250, kFiguresRow}, 28);
  // Both notices stay active under a hidden parent, so showing the parent alone would show the two
  // together.
  auto& disconnected = camera.add_child("DisconnectedPanel");
  add_label(disconnected, names::kMyConnectError, "Connection lost", {0, 40});
  add_label(disconnected, names::kOpponentConnectError, "A player is away", {0, -40});
  disconnected.set_active(false);
  // The table keeps the label's node, not the label, since it is the node that is switched on and
  // off.
  table.Loading = &add_label(camera, names::kLoading, "Loading...", {}, 40).node();
  table.Loading->set_active(false);
  add_label(camera, names::kCountdown, "00:00", {0, 460}).node().set_active(false);
  add_label(camera, names::kLog, "", {0, -560}, 18);
  build_profile_card(camera, windows, table);

  build_end_popup(camera, windows, table);
  table.Firework = &hidden_effect(camera, names::kFirework, 2);
  table.CoinEffect = &hidden_effect(camera, names::kCoinEffect, 1);
  build_exit_panel(camera, windows);
}

}  // namespace scenes
