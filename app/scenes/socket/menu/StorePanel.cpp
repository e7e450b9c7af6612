/*
 * Builds the store: free board themes, payment buttons, a withdrawal form and a special offer.
 * Choosing a theme passes through the shared confirm dialog before the lobby is told, and the
 * payment buttons only show a message. The form and the offer are built and wired into the store
 * component but start hidden. The confirm dialog has to be made before the themes, since their
 * buttons refer to it.
 */
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/shared/ChoiceMark.h"
#include "app/scenes/shared/ConfirmDialog.h"
#include "app/scenes/shared/Toast.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/StoreManager.h"

namespace scenes {
namespace {

// One row per theme button. The purchase is a pointer to a member function, so a single loop can
// serve all the themes.
struct Theme {
  const char* button;
  const char* caption;
  // Has to equal the string stored under kCurrentTheme for this theme, otherwise its button is
  // never marked.
  const char* key;  // what the store keeps as the current theme
  void (offlineplay::RoomManager::*buy)();
  engine::Vec2 at;
};

// These rows live as long as the program, so the click handlers may keep references to them after
// add_themes has returned.
constexpr Theme kThemes[] = {
    {"Pyramid", "Pyramid", "pyra", &offlineplay::RoomManager::BuyPyramid, {-150, 50}},
    {"Aladdin", "Aladdin", "ala", &offlineplay::RoomManager::BuyAladdin, {150, 50}},
    {"War", "War", "war", &offlineplay::RoomManager::BuyWar, {-150, -50}},
    {"Default", "Classic", "def", &offlineplay::RoomManager::BuyDefault, {150, -50}},
};

// The board themes: each asks before it is taken, says so once it is, and the one in use is
// marked.
void add_themes(MenuParts& parts, engine::Node& panel, ConfirmDialog& confirm) {
  auto& themes = panel.add_child("Themes");
  themes.set_position({0, 330});
  // Copied into the handlers as plain pointers, because the clicks come long after this function's
  // locals are gone.
  auto* lobby = &parts.lobby;
  auto* toast = &parts.toast;
  auto& prefs = parts.camera.app().prefs();
  for (const Theme& theme : kThemes) {
    auto& chip = add_button(themes, theme.button, theme.caption, theme.at, {260, 80});
    // The click only asks; the choice is made in the inner callback. For War the dialog is titled
    // "War board", and accepting it calls BuyWar on the lobby and then shows "War board chosen".
    chip.on_click.add([&confirm, lobby, toast, &theme] {
      confirm.Ask(fmt::format("{} board", theme.caption),
                  fmt::format("Play on the {} board from now on? Themes are free.", theme.caption), "Use it",
                  [lobby, toast, &theme] {
                    (lobby->*theme.buy)();
                    toast->Show(fmt::format("{} board chosen", theme.caption));
                  });
    });
    // The test reads the preferences each time it runs, so the mark can follow a new choice. With
    // nothing stored it compares against "def", which marks the Classic button.
    mark_choice(chip.node(), [&prefs, &theme] {
      return prefs.get_string(offlineplay::RoomManager::kCurrentTheme, "def") == theme.key;
    });
  }
}

}  // namespace

offlineplay::StoreManager& build_store_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "StorePanel", kTallPanel);
  auto& store = panel.add_component<offlineplay::StoreManager>();
  store.menuManager = &parts.menu;
  parts.menu.StorePanel = &panel;
  add_label(panel, "Title", "Store", {0, kTitleRow}, 48);

  auto& confirm = add_confirm_dialog(panel, "Confirm");
  make_window(parts.windows, confirm.node(), "Cancel");
  add_themes(parts, panel, confirm);

  auto& payment = panel.add_child("Payment");
  payment.set_position({0, 80});
  add_label(payment, "Caption", "Buy coins", {0, 130}, 30, {600, 40});
  auto* toast = &parts.toast;
  // Holds only the toast pointer, so each of the four buttons below can keep its own copy.
  const auto no_payments = [toast] { toast->Show("Coins cannot be bought in this version"); };
  store.googlePayBtn = &add_action(payment, "GooglePay", "Wallet A", {-150, 60}, no_payments, {260, 80}).node();
  store.paytmBtn = &add_action(payment, "Paytm", "Wallet B", {150, 60}, no_payments, {260, 80}).node();
  store.PhonepayBtn = &add_action(payment, "PhonePay", "Wallet C", {-150, -60}, no_payments, {260, 80}).node();
  store.bankBtn = &add_action(payment, "Bank", "Bank", {150, -60}, no_payments, {260, 80}).node();

  auto& withdrawal = panel.add_child("Withdrawal");
  withdrawal.set_position({0, -250});
  store.phonenumberinput = &add_input(withdrawal, "Phone", "", {0, 120});
  store.withdrwalinput = &add_input(withdrawal, "Amount", "", {0, 40});
  store.accountnumberinput = &add_input(withdrawal, "Account", "", {0, -40});
  store.ifscinput = &add_input(withdrawal, "Ifsc", "", {0, -120});
  store.withbtn = &add_button(withdrawal, "Withdraw", "Withdraw", {0, -220}, {260, 80}).node();
  // The fields and their button exist from the start, so the store's pointers are set even while
  // nothing of the form is visible.
  for (ui::Input* input : {store.phonenumberinput, store.withdrwalinput, store.accountnumberinput, store.ifscinput}) {
    input->node().set_active(false);
  }
  store.withbtn->set_active(false);

  auto& offer = panel.add_child("SpecialOffer");
  add_label(offer, "Text", "Special offer", {0, 0}, 40);
  add_close(offer, {200, 0}, [&store] { store.Off_SpecialOffer(); });
  // Hidden until asked for. The store and the menu are given the same node below, so either can
  // show or hide it.
  offer.set_active(false);
  make_window(parts.windows, offer);
  store.SpecialOffer = &offer;
  parts.menu.SpecialOfferPanel = &offer;
  add_close(panel, kCloseCorner, [&store] { store.OnExit(); });
  return store;
}

}  // namespace scenes
