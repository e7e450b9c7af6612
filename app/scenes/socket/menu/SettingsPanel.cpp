/*
 * Builds the settings screen with its switches and buttons, and the three small information panels
 * it opens. Each switch becomes a ToggleController that the settings controller holds by pointer.
 * Most buttons call the settings controller, while the rules and the profile go through the menu,
 * which switches between panels. The information panels are built last, and each closes through
 * its own method of the settings controller.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Toggle.h"
#include "app/platform/ui/ToggleGroup.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/SettingController.h"
#include "app/socket/lobby/ToggleController.h"

namespace scenes {
namespace {

// A switch of two toggles: "Off" first, "On" second. The "Off" toggle is the one checked while
// the setting is on, so it reads "On".
offlineplay::ToggleController& add_switch(engine::Node& parent, const std::string& name, const std::string& caption,
                                          engine::Vec2 at) {
  // Both toggles join one group, so that checking one unchecks the other. The caption comes after
  // them to keep the toggles first and second among the children, and the controller is added once
  // all of these exist.
  auto& node = parent.add_child(name);
  node.set_position(at);
  auto& group = node.add_component<ui::ToggleGroup>();
  add_toggle(node, "Off", "On", {60, 0}, &group);
  add_toggle(node, "On", "Off", {200, 0}, &group);
  add_label(node, "Caption", caption, {-180, 0}, 30, {230, 60});
  return node.add_component<offlineplay::ToggleController>();
}

}  // namespace

// The result is the controller that sits on the panel; the node itself is passed on through the
// menu's SettingPanel pointer.
offlineplay::SettingController& build_settings_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "SettingPanel", kTallPanel);
  auto& settings = panel.add_component<offlineplay::SettingController>(parts.session.settings, parts.session.account);
  settings.menuManager = &parts.menu;
  parts.menu.SettingPanel = &panel;
  add_label(panel, "Title", "Settings", {0, kTitleRow}, 48);
  // The rows of a block stand 75 apart. The two login switches start 95 below the last of these
  // four, which sets them off as a block of their own.
  settings.switches.music = &add_switch(panel, "Music", "Music", {0, 390});
  settings.switches.sound = &add_switch(panel, "Sound", "Sound", {0, 315});
  settings.switches.vibration = &add_switch(panel, "Vibration", "Vibration", {0, 240});
  settings.switches.notification = &add_switch(panel, "Notification", "Notification", {0, 165});
  // The login switches look like the others but are held in fields of their own, outside the
  // switches group.
  settings.Googlelogin = &add_switch(panel, "GoogleLogin", "Google", {0, 70});
  settings.FacebookLogin = &add_switch(panel, "FacebookLogin", "Facebook", {0, -5});
  // The handlers outlive this call, so they copy a pointer to the menu and do not capture parts,
  // which is only borrowed here.
  auto* menu = &parts.menu;
  add_action(panel, "Language", "Language", {-160, -130}, [&settings] { settings.On_Language(); });
  add_action(panel, "Rules", "Rules", {160, -130}, [menu] { menu->On_GameRules(); });
  add_action(panel, "AboutUs", "About", {-160, -240}, [&settings] { settings.On_AboutUs(); });
  add_action(panel, "PrivacyPolicy", "Privacy", {160, -240}, [&settings] { settings.On_PrivacyPolicy(); });
  add_action(panel, "Rateus", "Rate us", {-160, -350}, [&settings] { settings.On_Rateus(); });
  add_action(panel, "Share", "Share code", {160, -350}, [&settings] { settings.Share_Refferal(); });
  add_action(panel, "Profile", "Profile", {0, -460}, [menu] { menu->On_MyProfile_Setting(); });
  add_close(panel, kCloseCorner, [&settings] { settings.OnExit(); });

  // The closing action is passed in because each panel has its own Off method; the pointer kept
  // here and the method called must belong to the same panel.
  settings.AboutUsPanel = &build_info_panel(parts, "AboutUsPanel", "About", "A Ludo game for two to six players.",
                                            [&settings] { settings.Off_AboutUs(); });
  settings.PrivacyPolicyPanel =
      &build_info_panel(parts, "PrivacyPolicyPanel", "Privacy", "Your name, coins and statistics stay on our server.",
                        [&settings] { settings.Off_PrivacyPolicy(); });
  settings.RateusPanel = &build_info_panel(parts, "RateusPanel", "Rate us", "Enjoying the game? Tell us in the store.",
                                           [&settings] { settings.Off_Rateus(); });
  return settings;
}

}  // namespace scenes
