/*
 * Fills two of the table's panels with their contents. The settings panel gets a controller that
 * holds pointers to three toggles, each made by the same row helper. The rules panel gets two
 * labels and no controller, so its text is reached through the shared node names.
 */
#include "app/scenes/socket/TableInfoPanels.h"

#include <string>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/socket/table/TableNames.h"
#include "app/socket/table/TableSettings.h"

namespace scenes {
namespace {

namespace names = offlineplay::names;

constexpr float kTitleRow = 380;
constexpr float kFirstSwitchRow = 240;
constexpr float kSwitchGap = 130;

// `name` is both the row's node name and its visible caption, so changing the wording also changes
// the name a lookup needs. The toggle returned sits on the "Switch" child, not on the row.
ui::Toggle& add_switch_row(engine::Node& panel, const char* name, const char* icon, float y) {
  auto& row = panel.add_child(name);
  row.set_position({0, y});
  row.add_child("Icon").add_component<ui::Sprite>(icon).size = {60, 60};
  row.find("Icon")->set_position({-210, 0});
  add_label(row, "Label", name, {-20, 0}, 32, {220, 56});
  auto& knob = row.add_child("Switch");
  knob.set_position({190, 0});
  knob.add_component<ui::Sprite>("switch").size = {120, 60};
  return knob.add_component<ui::Toggle>();
}

}  // namespace

void build_table_settings(engine::Node& panel) {
  add_label(panel, "Title", "Settings", {0, kTitleRow}, 42, {520, 60});
  auto& settings = panel.add_component<offlineplay::TableSettings>();
  // The rows step down from 240 by 130 each: 240, 110 and -20.
  settings.Sound = &add_switch_row(panel, "Sound", kIconSound, kFirstSwitchRow);
  settings.Music = &add_switch_row(panel, "Music", kIconMusic, kFirstSwitchRow - kSwitchGap);
  settings.Vibration = &add_switch_row(panel, "Vibration", kIconVibration, kFirstSwitchRow - 2 * kSwitchGap);
}

void build_table_rules(engine::Node& panel) {
  add_label(panel, names::kRulesTitle, "Rules", {0, kTitleRow}, 42, {520, 60});
  add_label(panel, names::kRulesText, "", {0, 20}, 28, {520, 640}, true);
}

}  // namespace scenes
