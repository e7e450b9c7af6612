#pragma once
// The end window: the three prizes and one row per seat in finishing order, the local
// player's row marked.

#include <array>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"

namespace contest {

struct FinishRow {
  std::string name;
  std::string photo;
  bool local = false;
};

class GameFinishWindowController : public engine::Component {
 public:
  static constexpr int kRows = 4;

  void showWindow(const std::vector<FinishRow>& finished, const std::array<double, 3>& prizes);
};

}  // namespace contest
