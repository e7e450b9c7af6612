/*
 * Checks the list's children every frame and toggles a separate note, so code that adds or removes
 * rows need not know of it.
 */
#include "app/scenes/shared/EmptyState.h"

#include <algorithm>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {

bool EmptyState::empty() const {
  const auto& rows = node().children();
  // Hidden rows and destroyed ones still in the list do not count; with no children at all the
  // result is true.
  return std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->active_self() && !row->destroyed(); });
}

void EmptyState::show(bool list_shown) {
  auto* note = note_.get();
  if (note == nullptr) return;
  const bool shown = list_shown && empty();
  if (note->node().active_self() != shown) note->node().set_active(shown);
}

EmptyState& add_empty_state(engine::Node& rows, engine::Node& parent, const std::string& text, engine::Vec2 position,
                            engine::Vec2 box) {
  auto& note = add_label(parent, rows.name() + "Empty", text, position, 30, box, true);
  note.color = {1, 1, 1, 0.75f};
  note.node().set_active(false);
  // Sits on the rows node so that hiding the list also hides the note, which hangs under `parent`.
  return rows.add_component<EmptyState>(note);
}

}  // namespace scenes
