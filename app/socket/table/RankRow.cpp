/*
 * Builds and fills one row of a ranking list as a small subtree of nodes. Build fixes the
 * children, their places and sizes; Fill finds them again by the shared names instead of kept
 * pointers, so a child renamed on one side only would stay blank.
 */
#include "app/socket/table/RankRow.h"

#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/TableNames.h"

namespace offlineplay {

engine::Node& RankRow::Build(engine::Node& grid, int rank) {
  engine::Node& row = grid.add_child("Rank" + std::to_string(rank));
  auto& crown = row.add_child(names::kCrown);
  crown.set_position({-220, 0});
  crown.add_component<ui::Sprite>("crown");
  auto& avatar = row.add_child(names::kAvatar);
  avatar.set_position({-140, 0});
  avatar.add_component<ui::Sprite>().size = {64, 64};
  // The name between the avatar and the prize, the prize at the row's right edge: a long name
  // shrinks to its box rather than run into the prize.
  auto& name = row.add_child(names::kUsername);
  name.set_position({40, 0});
  // With each box centred on its node, the name spans -92.5 to 172.5 and the prize starts at
  // 180.5, a gap of 8; widening either box uses that up.
  name.add_component<ui::Label>().box = {265, 56};
  auto& balance = row.add_child(names::kBalance);
  balance.set_position({228, 0});
  balance.add_component<ui::Label>().box = {95, 56};
  return row;
}

namespace {

// Null when the child or its widget is missing; Fill then skips that part.
template <class Widget>
Widget* part(engine::Node& row, const char* name) {
  engine::Node* child = row.find(name);
  return child == nullptr ? nullptr : child->get_component<Widget>();
}

}  // namespace

void RankRow::Fill(engine::Node& row, int rank, const std::string& avatar, const std::string& name, int prize) {
  // Set both ways, so a row refilled from rank 1 to rank 2 loses its crown.
  if (engine::Node* crown = row.find(names::kCrown)) crown->set_active(rank == 1);
  if (auto* picture = part<ui::Sprite>(row, names::kAvatar)) picture->picture = avatar;
  if (auto* label = part<ui::Label>(row, names::kUsername)) label->text = name;
  if (auto* label = part<ui::Label>(row, names::kBalance)) label->text = fmt::format("+{}", prize);
}

}  // namespace offlineplay
