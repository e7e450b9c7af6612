/*
 * Fills the player-info window once at start, then opens it on request with the buttons that suit
 * the seat's screen slot.
 */
#include "app/contest/PlayerInfoController.h"

#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"

namespace contest {
namespace {

void show(engine::Node& window, const char* part, bool shown) {
  if (engine::Node* node = window.find(part)) node->set_active(shown);
}

}  // namespace

void PlayerInfoController::start() {
  if (engine::Node* name = node().find("Name"))
    if (auto* label = name->get_component<ui::Label>()) label->text = GameManager::Instance()->nameMy;
  show(node(), "FourSeatWins", GameManager::Instance()->opponentsIDs.size() == 4);
  // Hidden last, once its parts are filled in; ShowPlayerInfo makes it visible again.
  node().set_active(false);
}

void PlayerInfoController::ShowPlayerInfo(int slot) {
  node().set_active(true);
  // The same window serves all seats, so both buttons are set on each opening and none is left
  // over from the seat shown before.
  show(node(), "EditProfile", slot == 0);
  show(node(), "AddFriend", slot != 0);
}

void PlayerInfoController::AddFriendButtonClick(bool bot) {
  if (!bot) return;
  app().log("Add Friend - It's bot!");
  show(node(), "FriendAdded", true);
}

}  // namespace contest
