/*
 * Turns modes, variants and colours into their member names, returned as views of string literals
 * that stay valid for the whole run.
 */
#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

std::string_view name_of(WIFI mode) {
  switch (mode) {
    case WIFI::offline: return "offline";
    case WIFI::online: return "online";
    case WIFI::vsComputer: return "vsComputer";
    case WIFI::privateRoom: return "privateRoom";
  }
  // Reached only by a number outside the enumeration. Without a default case, compilers can warn
  // when a new member has no name.
  return "";
}

std::string_view name_of(GameMode variant) {
  switch (variant) {
    case GameMode::classic: return "classic";
    case GameMode::quick: return "quick";
    case GameMode::arrow: return "arrow";
  }
  return "";
}

std::string_view name_of(PlayerType colour) {
  switch (colour) {
    case PlayerType::blue: return "blue";
    case PlayerType::red: return "red";
    case PlayerType::green: return "green";
    case PlayerType::yellow: return "yellow";
    case PlayerType::purple: return "purple";
    case PlayerType::orange: return "orange";
  }
  return "";
}

}  // namespace offlineplay
