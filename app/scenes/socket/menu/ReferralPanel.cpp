/*
 * Builds the popup that asks for a referral code, with an input, a warning that starts hidden, and
 * buttons to confirm or skip. Its controller holds the input and the warning's node, and both
 * buttons call into it.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/ReferralCodeManager.h"

namespace scenes {

offlineplay::ReferralCodeManager& build_referral_panel(MenuParts& parts) {
  // This panel has no control named "Close", so the back key is pointed at "Skip" and takes the
  // same way out, through Exit. Renaming that button means changing the name here too.
  auto& panel = add_panel(parts, "ReferralCodePanel", {640, 560}, PanelKind::Window, "Skip");
  auto& referral = panel.add_component<offlineplay::ReferralCodeManager>(parts.session.account);
  referral.roommanager = &parts.lobby;
  referral.menuManager = &parts.menu;
  parts.menu.ReferralCodePanel = &panel;
  add_label(panel, "Title", "Have a referral code?", {0, 200}, 40);
  auto& code = add_input(panel, "referral_code", "", {0, 70}, {440, 80});
  code.set_content_type(ui::ContentType::Alphanumeric);
  // Longer codes cannot be typed in full, so the limit must be at least the length of the longest
  // code in use.
  code.set_character_limit(32);
  code.placeholder = "Referral code";
  referral.referral_code = &code;
  referral.warning = &add_label(panel, "warning", "This code is not valid", {0, -20}, 28).node();
  referral.warning->set_active(false);
  add_action(panel, "Confirm", "Confirm", {-140, -150}, [&referral] { referral.Confirm(); }, {240, 90});
  add_action(panel, "Skip", "Skip", {140, -150}, [&referral] { referral.Exit(); }, {240, 90});
  return referral;
}

}  // namespace scenes
