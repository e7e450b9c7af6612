#pragma once
// The table's quick chat: one button per fixed phrase and per emoji picture. A choice goes to the
// table as the local seat's chat line, closes the window and shows in the local bubble.

#include <array>
#include <string_view>

#include "app/platform/engine/Component.h"

namespace contest {

class ChatWindowController : public engine::Component {
 public:
  static constexpr std::array<std::string_view, 18> kPhrases{
      "Please don't kill", "Play Fast", "I will eat you", "You are good", "Well played", "Today is your day",
      "Hehehe", "Unlucky", "Thanks", "Yeah", "Remove Blockade", "Good Game", "Oops", "Today is my day",
      "All the best", "Hi", "Hello", "Nice move"};
  static constexpr int kEmojiCount = 12;

  void SendMessageEvent(std::string_view phrase);
  void SendMessageEventEmoji(int emoji);
  // Opens or closes the window; its button reads "X" while it is open and "CHAT" while closed.
  void ShowHideChatWindow();
  bool open() const;

 private:
  void Close();
};

}  // namespace contest
