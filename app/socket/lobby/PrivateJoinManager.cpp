/*
 * Turns a typed room code into a room number, stores it in the table choice and has the room
 * manager ask about that room.
 */
#include "app/socket/lobby/PrivateJoinManager.h"

#include <charconv>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Input.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

std::optional<int> PrivateJoinManager::RoomOfCode(std::string_view code) {
  // This also guarantees that the rest is not empty, which front() below relies on.
  if (code.size() <= kTitleDigits) return std::nullopt;
  const std::string_view room = code.substr(kTitleDigits);
  int number = 0;
  // For "123456742" the rest is "42", giving room 42. A number too large for int sets ec and is
  // refused; the first seven characters are not checked.
  const auto [end, ec] = std::from_chars(room.data(), room.data() + room.size(), number);
  // from_chars takes a leading '-': a room number is digits only.
  if (ec != std::errc() || end != room.data() + room.size() || room.front() == '-') return std::nullopt;
  return number;
}

void PrivateJoinManager::on_enable() { table_.created_room = false; }

void PrivateJoinManager::Join() {
  if (PrivateRoomValue == nullptr || PrivateRoomValue->text().empty()) return;
  const auto room = RoomOfCode(PrivateRoomValue->text());
  if (!room) {
    app().log(fmt::format("\"{}\" is not a room code", PrivateRoomValue->text()));
    return;
  }
  // Stored before the request goes out; a malformed code returns earlier and leaves the previous
  // room number in place.
  table_.room_id = *room;
  if (Roommanager != nullptr) Roommanager->RequestRoomInfo();
}

void PrivateJoinManager::joinStart() {
  MenuManager::Show(SearchPanel);
  MenuManager::Close(&node());
}

}  // namespace offlineplay
