/*
 * Flattens the node trees into the list of pictures to draw. One recursive walk hands depth,
 * rotation and clip down from parent to child and appends each visited node before its children; a
 * stable sort by depth then settles what lies on top.
 */
#include "app/platform/sdl/DrawOrder.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/ScrollView.h"

namespace sdl {
namespace {

void collect(const engine::Node& node, int inherited_depth, float parent_rotation, const std::optional<CanvasRect>& clip,
             std::vector<DrawItem>& out) {
  if (!node.active_self() || node.destroyed()) return;
  // A depth of 0 counts as unset: under a parent at 5, a child with 0 gets 5 and a child with 7
  // keeps 7.
  const int depth = node.depth() != 0 ? node.depth() : inherited_depth;
  const float rotation = parent_rotation + node.rotation();
  out.push_back({&node, depth, rotation, clip});
  std::optional<CanvasRect> inner = clip;
  if (const auto* view = node.get_component<ui::ScrollView>(); view != nullptr && view->is_active_and_enabled()) {
    const engine::Vec2 centre = node.world_position();
    const engine::Vec2 scale = node.world_scale();
    const float half_w = std::abs(view->viewport_size().x * scale.x) / 2;
    const float half_h = std::abs(view->viewport_size().y * scale.y) / 2;
    const CanvasRect area{centre.x - half_w, centre.y - half_h, centre.x + half_w, centre.y + half_h};
    // The view's own item was stored above with the outer clip, so the viewport cuts its
    // descendants but not itself. Nested views narrow the area further.
    inner = clip ? clip->intersect(area) : area;
  }
  for (const auto& child : node.children()) collect(*child, depth, rotation, inner, out);
}

}  // namespace

CanvasRect CanvasRect::intersect(const CanvasRect& other) const {
  CanvasRect r{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
               std::min(top, other.top)};
  // Areas that don't meet would come out inverted: 0..20 against 30..40 gives left 30, right 20.
  // Raising right to 30 leaves zero width instead of a negative one.
  r.right = std::max(r.right, r.left);
  r.top = std::max(r.top, r.bottom);
  return r;
}

std::vector<DrawItem> draw_order(const engine::App& app) {
  std::vector<DrawItem> items;
  for (const auto& root : app.roots()) collect(*root, 0, 0, std::nullopt, items);
  // Stability matters: nodes of equal depth keep their tree order, so children stay above their
  // parent.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  return items;
}

}  // namespace sdl
