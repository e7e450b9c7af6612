#pragma once
// The words a list shows while it has no rows ("No players ranked yet"), in place of a blank.

#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"
#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace scenes {

// On the node holding the list's rows: `note` is shown exactly while the list is shown and none
// of its rows is.
class EmptyState : public engine::Component {
 public:
  explicit EmptyState(ui::Label& note) : note_(&note) {}

  bool empty() const;

 protected:
  void on_enable() override { show(true); }
  void update(double) override { show(true); }
  void on_disable() override { show(false); }

 private:
  void show(bool list_shown);

  engine::LiveRef<ui::Label> note_;
};

// A note with `text` at `position` under `parent`, shown while `rows` is shown with no row.
EmptyState& add_empty_state(engine::Node& rows, engine::Node& parent, const std::string& text, engine::Vec2 position,
                            engine::Vec2 box = {560, 120});

}  // namespace scenes
