/*
 * Sends the local seat's quick chat and opens or closes its window. Both send methods offer the
 * line to the table's game first and pass it to the room only if the game accepted it and a room
 * exists. They close the window whether or not the line was accepted.
 */
#include "app/contest/ChatWindowController.h"

#include <algorithm>
#include <string>

#include "app/contest/GameGUIController.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"

namespace contest {

bool ChatWindowController::open() const {
  const engine::Node* window = node().find("ChatWindow");
  return window != nullptr && window->active_self();
}

// The window node's active flag is the only record of being open, so the caption is set from it
// after the flip.
void ChatWindowController::ShowHideChatWindow() {
  engine::Node* window = node().find("ChatWindow");
  if (window == nullptr) return;
  window->set_active(!window->active_self());
  if (engine::Node* button = node().find("ChatButton"))
    if (auto* caption = button->get_component_in_children<ui::Label>()) caption->text = window->active_self() ? "X" : "CHAT";
}

// The check matters because ShowHideChatWindow is a toggle and would open a closed window.
void ChatWindowController::Close() {
  if (open()) ShowHideChatWindow();
}

void ChatWindowController::SendMessageEvent(std::string_view phrase) {
  app().log("Button Clicked " + std::string(phrase));
  const int seat = GameGUIController::Instance()->myIndex;
  const auto said = LudoGameController::Instance()->Play().Chat({.seat = seat, .phrase = std::string(phrase), .emoji = -1});
  if (TableRoom* room = TableRoom::Instance(); room != nullptr && said) room->SendChat(std::string(phrase), -1);
  Close();
}

void ChatWindowController::SendMessageEventEmoji(int emoji) {
  const int seat = GameGUIController::Instance()->myIndex;
  // Clamping keeps the number off -1, which marks a line without an emoji: -3 becomes 0 and 15
  // becomes 11.
  const int shown = std::clamp(emoji, 0, kEmojiCount - 1);
  const auto said = LudoGameController::Instance()->Play().Chat({.seat = seat, .phrase = {}, .emoji = shown});
  if (TableRoom* room = TableRoom::Instance(); room != nullptr && said) room->SendChat({}, shown);
  Close();
}

}  // namespace contest
