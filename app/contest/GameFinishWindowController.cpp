/*
 * Fills the end window's prize labels and player rows from the lists it is given, keeping nothing
 * between calls.
 */
#include "app/contest/GameFinishWindowController.h"

#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace contest {

void GameFinishWindowController::showWindow(const std::vector<FinishRow>& finished, const std::array<double, 3>& prizes) {
  node().set_active(true);
  // Prize nodes count from 1: prizes[0] fills Prize1, and 2.5 reads "2.50".
  for (std::size_t k = 0; k < prizes.size(); ++k)
    if (engine::Node* prize = node().find(fmt::format("Prize{}", k + 1)))
      if (auto* label = prize->get_component<ui::Label>()) label->text = fmt::format("{:.2f}", prizes[k]);
  // Rows without a finisher are hidden, so two finishers leave Row2 and Row3 off.
  for (std::size_t k = 0; k < kRows; ++k) {
    engine::Node* row = node().find(fmt::format("Row{}", k));
    if (row == nullptr) continue;
    row->set_active(k < finished.size());
    if (k >= finished.size()) continue;
    if (engine::Node* name = row->find("Name"))
      if (auto* label = name->get_component<ui::Label>()) label->text = fmt::format("{}. {}", k + 1, finished[k].name);
    // An empty photo name leaves the row's present picture in place.
    if (engine::Node* photo = row->find("Photo"))
      if (auto* picture = photo->get_component<ui::Sprite>(); picture != nullptr && !finished[k].photo.empty())
        picture->picture = finished[k].photo;
    if (engine::Node* mark = row->find("Mine")) mark->set_active(finished[k].local);
  }
}

}  // namespace contest
