#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/StoreManager.h"

namespace scenes {

offlineplay::StoreManager& build_store_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "StorePanel", kTallPanel);
  auto& store = panel.add_component<offlineplay::StoreManager>();
  store.menuManager = &parts.menu;
  parts.menu.StorePanel = &panel;
  add_label(panel, "Title", "Store", {0, kTitleRow}, 48);

  auto& themes = panel.add_child("Themes");
  themes.set_position({0, 330});
  auto* lobby = &parts.lobby;
  add_action(themes, "Pyramid", "Pyramid", {-150, 50}, [lobby] { lobby->BuyPyramid(); }, {260, 80});
  add_action(themes, "Aladdin", "Aladdin", {150, 50}, [lobby] { lobby->BuyAladdin(); }, {260, 80});
  add_action(themes, "War", "War", {-150, -50}, [lobby] { lobby->BuyWar(); }, {260, 80});
  add_action(themes, "Default", "Classic", {150, -50}, [lobby] { lobby->BuyDefault(); }, {260, 80});

  auto& payment = panel.add_child("Payment");
  payment.set_position({0, 80});
  store.googlePayBtn = &add_button(payment, "GooglePay", "Wallet A", {-150, 60}, {260, 80}).node();
  store.paytmBtn = &add_button(payment, "Paytm", "Wallet B", {150, 60}, {260, 80}).node();
  store.PhonepayBtn = &add_button(payment, "PhonePay", "Wallet C", {-150, -60}, {260, 80}).node();
  store.bankBtn = &add_button(payment, "Bank", "Bank", {150, -60}, {260, 80}).node();

  auto& withdrawal = panel.add_child("Withdrawal");
  withdrawal.set_position({0, -250});
  store.phonenumberinput = &add_input(withdrawal, "Phone", "", {0, 120});
  store.withdrwalinput = &add_input(withdrawal, "Amount", "", {0, 40});
  store.accountnumberinput = &add_input(withdrawal, "Account", "", {0, -40});
  store.ifscinput = &add_input(withdrawal, "Ifsc", "", {0, -120});
  store.withbtn = &add_button(withdrawal, "Withdraw", "Withdraw", {0, -220}, {260, 80}).node();
  for (ui::Input* input : {store.phonenumberinput, store.withdrwalinput, store.accountnumberinput, store.ifscinput}) {
    input->node().set_active(false);
  }
  store.withbtn->set_active(false);

  auto& offer = panel.add_child("SpecialOffer");
  add_label(offer, "Text", "Special offer", {0, 0}, 40);
  add_action(offer, "Close", "X", {200, 0}, [&store] { store.Off_SpecialOffer(); }, {70, 70});
  offer.set_active(false);
  store.SpecialOffer = &offer;
  parts.menu.SpecialOfferPanel = &offer;
  add_action(panel, "Close", "X", kCloseCorner, [&store] { store.OnExit(); }, {70, 70});
  return store;
}

}  // namespace scenes
