#pragma once
// The join-by-code screen. A code is the room title's seven digits followed by the room number;
// only the room number is asked about.

#include <optional>
#include <string_view>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
}

namespace offlineplay {

class RoomManager;
struct TableChoice;

class PrivateJoinManager : public engine::Component {
 public:
  explicit PrivateJoinManager(TableChoice& table) : table_(table) {}

  static constexpr std::size_t kTitleDigits = 7;

  RoomManager* Roommanager = nullptr;
  ui::Input* PrivateRoomValue = nullptr;
  engine::Node* SearchPanel = nullptr;

  // Asks the server about the room the typed code names; an empty or malformed code sends nothing.
  void Join();
  // The room's settings arrived and the join went out: the search screen replaces this one.
  void joinStart();

  // The room number in `code`: what follows the first seven characters, as a decimal number.
  // Nothing for a code of seven characters or fewer, or when the rest is not a decimal number.
  static std::optional<int> RoomOfCode(std::string_view code);

 protected:
  void on_enable() override;

 private:
  TableChoice& table_;
};

}  // namespace offlineplay
