#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/platform/ui/ToggleGroup.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/SettingController2.h"
#include "app/socket/lobby/ToggleController.h"

namespace scenes {
namespace {

constexpr engine::Vec2 kShown{0, -380};
constexpr engine::Vec2 kAway{0, -900};

// A column: the setting's icon and name over its two choices. The switch's "Off" toggle is the
// one checked while the setting is on, so it reads "On".
offlineplay::ToggleController& quick_switch(engine::Node& parent, const std::string& name, const char* icon, float x) {
  auto& node = parent.add_child(name);
  node.set_position({x, 0});
  auto& group = node.add_component<ui::ToggleGroup>();
  add_toggle(node, "Off", "On", {-40, -55}, &group, {76, 56});
  add_toggle(node, "On", "Off", {40, -55}, &group, {76, 56});
  node.add_child("Icon").add_component<ui::Sprite>(icon).size = {56, 56};
  node.find("Icon")->set_position({0, 80});
  add_label(node, "Caption", name, {0, 22}, 26, {160, 40});
  return node.add_component<offlineplay::ToggleController>();
}

}  // namespace

offlineplay::SettingController2& build_quick_settings_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "QuickSettings", {700, 300}, PanelKind::Plain);
  panel.set_position(kAway);
  auto& slide = panel.add_component<engine::TweenPosition>();
  slide.from = kAway;
  slide.to = kShown;
  slide.duration = 0.3;
  slide.set_enabled(false);
  // Slid away, the sheet hides, so that it leaves the back key's window stack.
  slide.on_finished.add([&panel, &slide] {
    if (!slide.playing_forward()) panel.set_active(false);
  });
  make_window(parts.windows, panel);
  auto& quick = panel.add_component<offlineplay::SettingController2>(parts.session.settings);
  quick.switches.music = &quick_switch(panel, "Music", kIconMusic, -255);
  quick.switches.sound = &quick_switch(panel, "Sound", kIconSound, -85);
  quick.switches.vibration = &quick_switch(panel, "Vibration", kIconVibration, 85);
  quick.switches.notification = &quick_switch(panel, "Notification", kIconBell, 255);
  add_close(panel, {318, 118}, [&quick] { quick.Exit(); }, 56);
  return quick;
}

}  // namespace scenes
