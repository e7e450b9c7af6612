/*
 * Writes a player's rank, medal badge, name and formatted points into one row's widgets, passing
 * over those that are not set.
 */
#include "app/socket/lobby/RankItem.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {

void RankItem::SetBadge(int ranknum) {
  if (badge == nullptr) return;
  const bool medal = ranknum >= 1 && ranknum <= 3;
  // Set both ways, so a row refilled from rank 2 to rank 7 loses its badge.
  badge->set_active(medal);
  if (auto* sprite = badge->get_component<ui::Sprite>(); sprite != nullptr && medal) {
    sprite->picture = "Badges_" + std::to_string(ranknum);
  }
}

void RankItem::Fill(int ranknum, const std::string& name, int userPoints) {
  if (rank != nullptr) rank->text = std::to_string(ranknum);
  SetBadge(ranknum);
  if (username != nullptr) username->text = name;
  if (points != nullptr) points->text = LudoRoundController::thousands(userPoints);
}

}  // namespace offlineplay
