#pragma once
// One row of the rank list: rank, badge, name and points.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

class RankItem : public engine::Component {
 public:
  ui::Label* rank = nullptr;
  engine::Node* badge = nullptr;  // carries a Sprite
  ui::Label* username = nullptr;
  ui::Label* points = nullptr;

  // Ranks 1 to 3 show "Badges_1" to "Badges_3"; later ranks show no badge.
  void SetBadge(int ranknum);
  void Fill(int ranknum, const std::string& name, int userPoints);
};

}  // namespace offlineplay
