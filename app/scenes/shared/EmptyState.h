#pragma once
// The words a list shows while it has no rows ("No players ranked yet"), in place of a blank.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"
#include "app/platform/engine/Math.h"

#include <string>

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace scenes {

class EmptyState : public engine::Component {
 public:
  // `rows` (under the node this is on) holds the list's rows; `note` is shown exactly while none
  // of them is.
  EmptyState(engine::Node& rows, ui::Label& note);

 protected:
  void on_enable() override { show(); }
  void update(double) override { show(); }

 private:
  void show();

  engine::Node* rows_;
  engine::LiveRef<ui::Label> note_;
};

// A note with `text` at `position` under `holder`, shown while `rows` has no shown row.
EmptyState& add_empty_state(engine::Node& holder, engine::Node& rows, const std::string& text, engine::Vec2 position,
                            engine::Vec2 box = {560, 120});

}  // namespace scenes
