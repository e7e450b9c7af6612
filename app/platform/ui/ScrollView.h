#pragma once
// A viewport onto a larger content node. The scroll position is normalised on both axes:
// x 0 shows the content's left edge and 1 its right edge; y 0 its bottom and 1 its top. The
// content node's parent is taken to be centred on the view.

#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Event.h"
#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}

namespace ui {

class ScrollView : public engine::Component {
 public:
  // Path of the content node below the view's node. Looked up on each move, so a replaced or
  // destroyed content node is never touched.
  std::string content_path = "Content";
  engine::Event<engine::Vec2> on_value_changed;

  // The content node; null when the path leads nowhere.
  engine::Node* content() const;

  engine::Vec2 viewport_size() const { return viewport_; }
  engine::Vec2 content_size() const { return content_size_; }
  // Sizes in canvas units; negative components count as 0. The content is placed again.
  void set_viewport_size(engine::Vec2 size);
  void set_content_size(engine::Vec2 size);

  // Starts at the top-left corner (0, 1).
  engine::Vec2 scroll_position() const { return position_; }
  // Moves to a normalised position, each axis clamped to [0, 1]; a NaN axis stays where it is.
  // Notifies on_value_changed when the position changes.
  void scroll_to(engine::Vec2 normalized);
  // Drags the content by `delta` canvas units (up shows what is further down), within the ends.
  void scroll_by(engine::Vec2 delta);

 protected:
  void on_enable() override { place_content(); }

 private:
  engine::Vec2 extent() const;  // how far the content can move on each axis
  void place_content() const;

  engine::Vec2 viewport_{};
  engine::Vec2 content_size_{};
  engine::Vec2 position_{0, 1};
};

}  // namespace ui
