#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"

namespace scenes {
namespace {

// One rule a row; labels do not wrap, so a long rule is given as two lines.
struct Rule {
  const char* line;
  const char* more = nullptr;
};

const Rule kRules[] = {
    {"Roll a six to bring a pawn out of its yard."},
    {"A six gives another roll."},
    {"Landing on a lone pawn off a star square", "sends it back to its yard."},
    {"Arrow boards carry a pawn that lands on", "an arrow ahead."},
    {"Bring your pawns home to win."},
};

constexpr float kLineStep = 32;  // between the two lines of one rule

}  // namespace

engine::Node& build_rules_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "GameRulesPanel", {680, 1000});
  parts.menu.GameRulesPanel = &panel;
  add_label(panel, "Title", "Rules", {0, 440}, 48);
  float y = 300;
  int line = 0;
  for (const Rule& rule : kRules) {
    auto& row = add_label(panel, "Rule" + std::to_string(line++), rule.line, {0, y}, 24).node();
    if (rule.more != nullptr) add_label(row, "More", rule.more, {0, -kLineStep}, 24);
    y -= rule.more != nullptr ? 90 + kLineStep : 90;
  }
  auto* menu = &parts.menu;
  add_close(panel, {290, 460}, [menu] { menu->Off_GameRules(); });
  return panel;
}

}  // namespace scenes
