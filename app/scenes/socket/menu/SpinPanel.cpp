/*
 * Builds the wheel panel and ties its parts together. The wheel node carries its sprite, its
 * motion and its sound, and the needle hangs from the panel beside it. The controller and the
 * needle both get pointers to the same motion and the same score label, so the order of building
 * matters: what a pointer names is made first.
 */
#include <array>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/SpinController.h"
#include "app/socket/lobby/SpinWheelDot.h"
#include "app/socket/lobby/needle.h"
#include "app/socket/lobby/spinner.h"

namespace scenes {
namespace {

// The wheel's sectors clockwise from the top; each pays its name in coins.
constexpr std::array<int, 8> kPrizes = {50, 100, 200, 500, 1000, 150, 300, 250};
// Handed to the dot component as its count; only the first dot is placed here.
constexpr int kLights = 16;

}  // namespace

offlineplay::SpinController& build_spin_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "SpinPanel", {720, 1280});
  auto& spin = panel.add_component<offlineplay::SpinController>(parts.session.account);
  spin.menuManager = &parts.menu;
  spin.roomManager = &parts.lobby;
  parts.menu.SpinPanel = &panel;
  add_label(panel, "Title", "Spin the wheel", {0, 470}, 48);
  spin.timer = &add_label(panel, "Timer", "", {0, 460}, 40);
  spin.scoreText = &add_label(panel, "Score", "", {0, -420}, 48, {640, 70});

  auto& wheel = panel.add_child("Wheel");
  wheel.set_position({0, 60});
  wheel.add_component<ui::Sprite>("wheel").size = {560, 560};
  auto& motion = wheel.add_component<offlineplay::spinner>(parts.session.account, parts.session.settings);
  auto& sound = wheel.add_component<ui::AudioSource>();
  sound.clip = "wheel";
  // Once started, the clip repeats until something stops it.
  sound.loop = true;
  motion.sound = &sound;
  // The label sits 200 above the sector's own centre, so turning the sector carries it round the
  // wheel. For i = 2 the turn is -90 degrees, which puts the prize 200 at the right-hand side.
  for (std::size_t i = 0; i < kPrizes.size(); ++i) {
    auto& sector = wheel.add_child(std::to_string(kPrizes[i]));
    // Sector i's middle stands i eighths of a turn clockwise from the top.
    sector.set_rotation(-45.0f * static_cast<float>(i));
    add_label(sector, "Prize", std::to_string(kPrizes[i]), {0, 200}, 30);
  }
  spin.spinnerObj = &motion;

  // A child of the panel and not of the wheel, so the wheel's turning does not carry it along. It
  // stands 300 above the wheel's centre (360 against 60), just past the 280 that is half the wheel
  // sprite's height.
  auto& pointer = panel.add_child("Needle");
  pointer.set_position({0, 360});
  pointer.add_component<ui::Sprite>("needle").size = {60, 90};
  auto& tip = pointer.add_component<offlineplay::needle>(parts.session.account);
  tip._spinner = &motion;
  tip.scoretext = spin.scoreText;
  tip.roommanager = &parts.lobby;
  auto& burst = panel.add_child("CoinBurst");
  burst.add_component<ui::Sprite>("coin_burst").size = {300, 300};
  burst.set_active(false);
  tip.coincrash_effect = &burst;

  auto& ring = panel.add_child("Lights");
  // Same centre as the wheel; at 300 out, the dot clears the sprite's half-width of 280.
  ring.set_position({0, 60});
  auto& first = ring.add_child("Dot");
  first.set_position({0, 300});
  first.add_component<ui::Sprite>("dot_off").size = {24, 24};
  first.add_component<offlineplay::SpinWheelDot>().count = kLights;

  add_action(panel, "SpinButton", "Spin", {0, -300}, [&motion] { motion.Reset(); }, {260, 100});
  add_close(panel, {300, 470}, [&spin] { spin.OnExit(); });
  return spin;
}

}  // namespace scenes
