#pragma once
// Fades the rows of a scroll view as they near its top and bottom edges, so a row scrolling out
// of sight thins away instead of showing cut in half (a slot reel's faces, a long list).

#include "app/platform/engine/Component.h"

namespace scenes {

// On the node of a ui::ScrollView.
class EdgeFade : public engine::Component {
 public:
  // The share of the view's half height, about its middle, where rows show whole; past it they
  // fade, to nothing when their middle reaches the edge.
  float solid = 0.4f;

 protected:
  void update(double) override;
};

}  // namespace scenes
