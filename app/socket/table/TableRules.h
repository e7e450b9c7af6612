#pragma once
// The rules of a variant in the words the in-game rules panel shows them.

#include <string>

#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

struct RulesText {
  std::string title;
  std::string text;
};

RulesText rules_of(GameMode variant);

}  // namespace offlineplay
