#pragma once
// Carried by a tournament row's time label: the row's time limit in seconds and its row number.

#include "app/platform/engine/Component.h"

namespace offlineplay {

class SetTournamentTime : public engine::Component {
 public:
  int value = 0;
  int listNo = 0;
};

}  // namespace offlineplay
