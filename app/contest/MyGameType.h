#pragma once
// The kind of contest table the menu chose, and the names the room's match key is made of.

#include <string_view>

#include "rules/contest/GameState.h"

namespace contest {

enum class MyGameType : int { TwoPlayer = 0, ThreePlayer = 1, FourPlayer = 2, Private = 3, comp = 4, challenge = 5 };

constexpr std::string_view TypeName(MyGameType type) {
  switch (type) {
    case MyGameType::TwoPlayer: return "TwoPlayer";
    case MyGameType::ThreePlayer: return "ThreePlayer";
    case MyGameType::FourPlayer: return "FourPlayer";
    case MyGameType::Private: return "Private";
    case MyGameType::comp: return "comp";
    case MyGameType::challenge: return "challenge";
  }
  return "";
}

constexpr std::string_view ModeName(rules::contest::Variant mode) {
  switch (mode) {
    case rules::contest::Variant::classic: return "Classic";
    case rules::contest::Variant::master: return "Master";
    case rules::contest::Variant::quick: return "Quick";
  }
  return "";
}

}  // namespace contest
