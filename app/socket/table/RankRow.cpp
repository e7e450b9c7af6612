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
  // The name from the avatar's right, the prize ending at the row's right edge: a long name
  // shrinks to its box rather than run into the prize.
  auto& name = row.add_child(names::kUsername);
  name.set_position({-95, 0});
  auto& nameLabel = name.add_component<ui::Label>();
  nameLabel.alignment = ui::TextAlignment::Left;
  nameLabel.box = {265, 56};
  auto& balance = row.add_child(names::kBalance);
  balance.set_position({275, 0});
  auto& balanceLabel = balance.add_component<ui::Label>();
  balanceLabel.alignment = ui::TextAlignment::Right;
  balanceLabel.box = {95, 56};
  return row;
}

namespace {

template <class Widget>
Widget* part(engine::Node& row, const char* name) {
  engine::Node* child = row.find(name);
  return child == nullptr ? nullptr : child->get_component<Widget>();
}

}  // namespace

void RankRow::Fill(engine::Node& row, int rank, const std::string& avatar, const std::string& name, int prize) {
  if (engine::Node* crown = row.find(names::kCrown)) crown->set_active(rank == 1);
  if (auto* picture = part<ui::Sprite>(row, names::kAvatar)) picture->picture = avatar;
  if (auto* label = part<ui::Label>(row, names::kUsername)) label->text = name;
  if (auto* label = part<ui::Label>(row, names::kBalance)) label->text = fmt::format("+{}", prize);
}

}  // namespace offlineplay
