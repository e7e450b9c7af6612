#include "app/scenes/shared/EmptyState.h"

#include <algorithm>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {

EmptyState::EmptyState(engine::Node& rows, ui::Label& note) : rows_(&rows), note_(&note) {}

void EmptyState::show() {
  auto* note = note_.get();
  if (note == nullptr) return;
  const auto& rows = rows_->children();
  const bool empty =
      std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->active_self() && !row->destroyed(); });
  if (note->node().active_self() != empty) note->node().set_active(empty);
}

EmptyState& add_empty_state(engine::Node& holder, engine::Node& rows, const std::string& text, engine::Vec2 position,
                            engine::Vec2 box) {
  auto& note = add_label(holder, "EmptyNote", text, position, 30, box, true);
  note.color = {1, 1, 1, 0.75f};
  return holder.add_component<EmptyState>(rows, note);
}

}  // namespace scenes
