#include "app/platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/Node.h"

namespace ui {
namespace {

engine::Vec2 non_negative(engine::Vec2 v) { return {std::max(v.x, 0.0f), std::max(v.y, 0.0f)}; }

float clamped_axis(float wanted, float current) { return std::isnan(wanted) ? current : std::clamp(wanted, 0.0f, 1.0f); }

}  // namespace

engine::Node* ScrollView::content() const { return node().find_path(content_path); }

void ScrollView::set_viewport_size(engine::Vec2 size) {
  viewport_ = non_negative(size);
  place_content();
}

void ScrollView::set_content_size(engine::Vec2 size) {
  content_size_ = non_negative(size);
  place_content();
}

void ScrollView::scroll_to(engine::Vec2 normalized) {
  const engine::Vec2 next{clamped_axis(normalized.x, position_.x), clamped_axis(normalized.y, position_.y)};
  if (next == position_) return;
  position_ = next;
  place_content();
  on_value_changed.invoke(position_);
}

void ScrollView::scroll_by(engine::Vec2 delta) {
  const engine::Vec2 range = extent();
  engine::Vec2 next = position_;
  // Content that fits the view has nowhere to go on that axis.
  if (range.x > 0) next.x -= delta.x / range.x;
  if (range.y > 0) next.y -= delta.y / range.y;
  scroll_to(next);
}

engine::Vec2 ScrollView::extent() const { return non_negative(content_size_ - viewport_); }

void ScrollView::place_content() const {
  engine::Node* target = content();
  if (target == nullptr) return;
  // Position 0 puts the content's low edge on the view's low edge, 1 its high edge on the high edge.
  const engine::Vec2 range = extent();
  target->set_position({range.x * (0.5f - position_.x), range.y * (0.5f - position_.y)});
}

}  // namespace ui
