/*
 * Walks the shown nodes of an app and reports, as lines of text, what a player would see go wrong:
 * spilling or covered text, placeholder pictures, choices that do not stand out and empty lists
 * without a note. The node tree is first flattened into draw order, and a node's index in that
 * list, its rank, decides what lies on top of what. Text checks then compare rectangles on the
 * canvas, while choice checks compare the areas of the pictures shown. Each check builds its own
 * list and only reads the app; audit joins their findings.
 */
#include "tests/support/LayoutAudit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/platform/ui/ToggleGroup.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/ChoiceMark.h"
#include "app/scenes/shared/EmptyState.h"

namespace layout_audit {
namespace {

using engine::Vec2;

// Slack for rounding in the drawn sizes.
constexpr float kSlack = 2;
// The least area, in square canvas units, by which a chosen item must look different.
constexpr float kMarkArea = 2400;

// A canvas area with y growing upwards, so bottom is never above top when built by around.
struct Rect {
  float left, bottom, right, top;

  static Rect around(Vec2 centre, Vec2 size) {
    // A mirrored node has a negative scale; taking the absolute value keeps left before right.
    const Vec2 half{std::abs(size.x) / 2, std::abs(size.y) / 2};
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
  }
  // Lets an edge stick out by up to kSlack, so rounding is not reported as a spill.
  bool inside(const Rect& outer) const {
    return left >= outer.left - kSlack && right <= outer.right + kSlack && bottom >= outer.bottom - kSlack &&
           top <= outer.top + kSlack;
  }
  // Areas must share more than kSlack on both axes: with a right edge at 100, a neighbour starting
  // at 98 does not overlap, one starting at 97 does.
  bool overlaps(const Rect& other) const {
    return left < other.right - kSlack && other.left < right - kSlack && bottom < other.top - kSlack &&
           other.bottom < top - kSlack;
  }
  bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
  std::string text() const { return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", left, bottom, right, top); }
};

// A shown node in draw order, with the scroll view area that clips it.
struct Drawn {
  const engine::Node* node;
  int depth;
  std::optional<Rect> clip;
};

// Adds the node and then its children, so a parent comes before its subtree. An inactive or
// destroyed node drops its whole subtree.
void collect(const engine::Node& node, int inherited, const std::optional<Rect>& clip, std::vector<Drawn>& out) {
  if (!node.active_self() || node.destroyed()) return;
  // Depth 0 means "as the parent": under a parent of depth 5, a child with 0 gets 5, while a child
  // with 3 keeps 3 and is drawn below its parent.
  const int depth = node.depth() != 0 ? node.depth() : inherited;
  out.push_back({&node, depth, clip});
  std::optional<Rect> inner = clip;
  if (const auto* view = node.get_component<ui::ScrollView>(); view != nullptr && view->is_active_and_enabled()) {
    // The view clips its children, not itself; the area of a nested view replaces the outer one
    // for the nodes inside it.
    inner = Rect::around(node.world_position(), view->viewport_size() * node.world_scale());
  }
  for (const auto& child : node.children()) collect(*child, depth, inner, out);
}

// What the window draws, bottom first.
std::vector<Drawn> draw_order(const engine::App& app) {
  std::vector<Drawn> items;
  for (const auto& root : app.roots()) collect(*root, 0, std::nullopt, items);
  // The sort must be stable: nodes of equal depth keep their tree order, in which children and
  // later siblings lie on top.
  std::stable_sort(items.begin(), items.end(), [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
  return items;
}

bool seen(const engine::Node& node) { return node.world_opacity() > 0.05f; }

// Null unless the sprite is enabled and has a positive size, so callers can treat null as "covers
// no area".
const ui::Sprite* sized_sprite(const engine::Node& node) {
  const auto* sprite = node.get_component<ui::Sprite>();
  return sprite != nullptr && sprite->is_active_and_enabled() && sprite->size.x > 0 && sprite->size.y > 0 ? sprite
                                                                                                          : nullptr;
}

Rect sprite_rect(const engine::Node& node, const ui::Sprite& sprite) {
  return Rect::around(node.world_position(), sprite.size * node.world_scale());
}

// The dimmed layer under a popup: a full-canvas picture that only swallows taps.
bool is_backdrop(const engine::Node& node) {
  const auto* sprite = sized_sprite(node);
  // Having no children tells it from a full-size panel that holds content, and the button tells it
  // from a plain background picture.
  return sprite != nullptr && node.child_count() == 0 && node.get_component<ui::Button>() != nullptr &&
         sprite->size.x >= scenes::kCanvasWidth && sprite->size.y >= scenes::kCanvasHeight;
}

std::string path_of(const engine::Node& node) {
  std::string path = node.name();
  for (const engine::Node* up = node.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

// A shown label's text as drawn: its place on the canvas and what it says.
struct DrawnText {
  // Index in the draw order list, not in the list of texts, so it can be handed to hidden_between.
  std::size_t rank;
  const engine::Node* node;
  const ui::Label* label;
  Rect rect;
  std::string text;
};

std::vector<DrawnText> drawn_texts(const std::vector<Drawn>& items) {
  std::vector<DrawnText> texts;
  for (std::size_t rank = 0; rank < items.size(); ++rank) {
    const engine::Node& node = *items[rank].node;
    const auto* label = node.get_component<ui::Label>();
    // An input draws its own text within its field.
    if (label == nullptr || !label->is_active_and_enabled() || node.get_component<ui::Input>() != nullptr) continue;
    const auto fit = label->fitted();
    if (fit.text.empty() || !seen(node)) continue;
    const Vec2 scale = node.world_scale();
    const Vec2 extent = fit.extent * scale;
    Vec2 centre = node.world_position();
    // Side-aligned text starts or ends at the node's position, so its centre lies half a width
    // away: left-aligned text 60 wide at x = 100 covers 100 to 160, with its centre at 130.
    if (label->alignment == ui::TextAlignment::Left) centre.x += std::abs(extent.x) / 2;
    if (label->alignment == ui::TextAlignment::Right) centre.x -= std::abs(extent.x) / 2;
    const Rect rect = Rect::around(centre, extent);
    // Text scrolled out of its view is not seen.
    if (items[rank].clip && !rect.overlaps(*items[rank].clip)) continue;
    texts.push_back({rank, &node, label, rect, fit.text});
  }
  return texts;
}

// Whether an opaque picture drawn between ranks `low` and `high` hides `point`.
bool hidden_between(const std::vector<Drawn>& items, std::size_t low, std::size_t high, Vec2 point) {
  // Both ends are left out, so neither the text nor the item above it counts as its own cover.
  for (std::size_t rank = low + 1; rank < high; ++rank) {
    const engine::Node& node = *items[rank].node;
    const auto* sprite = sized_sprite(node);
    // The sprite's own alpha and the node's opacity must each reach 0.9. Backdrops are skipped
    // because text under them still shows, only dimmed.
    if (sprite == nullptr || sprite->color.a < 0.9f || node.world_opacity() < 0.9f || is_backdrop(node)) continue;
    // A picture scrolled out of its view hides nothing there.
    if (items[rank].clip && !items[rank].clip->contains(point)) continue;
    if (sprite_rect(node, *sprite).contains(point)) return true;
  }
  return false;
}

// A node counts as being under itself.
bool is_under(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* up = &node; up != nullptr; up = up->parent()) {
    if (up == &ancestor) return true;
  }
  return false;
}

// The picture the window draws for `sprite` (a switch shows its "_on" / "_off" form when made).
std::string drawn_picture(const engine::Node& node, const ui::Sprite& sprite, const PictureExists& exists) {
  if (const auto* toggle = node.get_component<ui::Toggle>()) {
    std::string state = sprite.picture + (toggle->is_on() ? "_on" : "_off");
    // Falls back to the plain name when no picture exists for the state.
    if (exists(state)) return state;
  }
  return sprite.picture;
}

// The shown pictures of a subtree with their areas, by picture name.
void looks(const engine::Node& node, const PictureExists& exists, std::map<std::string, float>& out) {
  if (!node.active_self()) return;
  if (const auto* sprite = node.get_component<ui::Sprite>(); sprite != nullptr && !sprite->picture.empty()) {
    const Vec2 size = sprite->size * node.world_scale();
    // Areas of the same picture add up, so two stars count twice as much as one. Position and
    // colour play no part in the look.
    out[drawn_picture(node, *sprite, exists)] += std::abs(size.x * size.y);
  }
  for (const auto& child : node.children()) looks(*child, exists, out);
}

// The area by which two looks differ.
float difference(const std::map<std::string, float>& a, const std::map<std::string, float>& b) {
  float area = 0;
  for (const auto& [picture, size] : a) {
    const auto other = b.find(picture);
    // A picture in both looks counts by its change in area, one in a single look by its full area.
    // With a frame of 1000 and a tick of 500 against a frame of 900, the result is 100 + 500 =
    // 600.
    area += other == b.end() ? size : std::abs(size - other->second);
  }
  for (const auto& [picture, size] : b) {
    // Shared pictures were already counted in the first loop.
    if (!a.contains(picture)) area += size;
  }
  return area;
}

}  // namespace

float look_difference(const engine::Node& a, const engine::Node& b, const PictureExists& exists) {
  std::map<std::string, float> a_look;
  std::map<std::string, float> b_look;
  looks(a, exists, a_look);
  looks(b, exists, b_look);
  return difference(a_look, b_look);
}

namespace {

// Compares every chosen member with every member not chosen. A group where none or all are chosen
// has no such pair and reports nothing.
void compare_choices(const std::vector<std::pair<const engine::Node*, bool>>& members, const PictureExists& exists,
                     Findings& out) {
  for (const auto& [chosen, on] : members) {
    if (!on) continue;
    for (const auto& [other, other_on] : members) {
      if (other_on) continue;
      const float area = look_difference(*chosen, *other, exists);
      // An extra mark of 40 by 60 units is just enough to pass.
      if (area < kMarkArea) {
        out.push_back(fmt::format("chosen {} looks like {} (differs by {:.0f} square units)", path_of(*chosen),
                                  path_of(*other), area));
      }
    }
  }
}

}  // namespace

Findings text_outside_boxes(const engine::App& app) {
  Findings out;
  for (const auto& text : drawn_texts(draw_order(app))) {
    std::optional<Rect> box;
    std::string what;
    // A label with a box width of its own is held to that box. Otherwise the nearest sized sprite
    // counts, searching from the label's own node upwards; with neither, there is nothing to spill
    // out of and the text is skipped.
    if (text.label->box.x > 0) {
      box = Rect::around(text.node->world_position(), text.label->box * text.node->world_scale());
      what = "its box";
    } else {
      for (const engine::Node* up = text.node; up != nullptr && !box; up = up->parent()) {
        if (const auto* sprite = sized_sprite(*up)) {
          box = sprite_rect(*up, *sprite);
          what = up->name();
        }
      }
    }
    if (box && !text.rect.inside(*box)) {
      out.push_back(fmt::format("\"{}\" at {} spills out of {} {}", text.text, path_of(*text.node), what, box->text()));
    }
  }
  return out;
}

Findings overlapping_text(const engine::App& app) {
  Findings out;
  const auto items = draw_order(app);
  const auto texts = drawn_texts(items);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Starting at i + 1 visits each pair once, and since texts keep draw order, the first of the
    // pair is always the one drawn lower.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const auto& low = texts[i];
      const auto& high = texts[j];
      // An opaque picture between the two that covers the centre of the lower text, such as a
      // popup's panel, means they are not seen together.
      if (!low.rect.overlaps(high.rect) || hidden_between(items, low.rank, high.rank, low.rect.centre())) continue;
      out.push_back(fmt::format("\"{}\" ({}) and \"{}\" ({}) overlap", low.text, path_of(*low.node), high.text,
                                path_of(*high.node)));
    }
  }
  // A control drawn later lies on top of the text.
  for (const auto& text : texts) {
    for (std::size_t rank = text.rank + 1; rank < items.size(); ++rank) {
      const engine::Node& node = *items[rank].node;
      const auto* sprite = sized_sprite(node);
      const auto* button = node.get_component<ui::Button>();
      // A button that holds the text in its own subtree is skipped, since the text is then its
      // caption.
      if (sprite == nullptr || button == nullptr || !seen(node) || is_backdrop(node) || is_under(*text.node, node)) {
        continue;
      }
      if (sprite_rect(node, *sprite).overlaps(text.rect) &&
          !hidden_between(items, text.rank, rank, text.rect.centre())) {
        out.push_back(fmt::format("\"{}\" ({}) lies under {}", text.text, path_of(*text.node), path_of(node)));
      }
    }
  }
  return out;
}

Findings placeholder_pictures(const engine::App& app, const PictureExists& exists) {
  Findings out;
  for (const auto& item : draw_order(app)) {
    const engine::Node& node = *item.node;
    if (!seen(node)) continue;
    if (const auto* sprite = node.get_component<ui::Sprite>();
        sprite != nullptr && sprite->is_active_and_enabled() && !sprite->picture.empty() &&
        !exists(drawn_picture(node, *sprite, exists))) {
      out.push_back(fmt::format("{} shows the placeholder for \"{}\"", path_of(node), sprite->picture));
    }
    if (const auto* effect = node.get_component<ui::ParticleEffect>(); effect != nullptr && effect->is_playing()) {
      // An effect without a name is looked up as "spark".
      const std::string picture = effect->effect.empty() ? "spark" : effect->effect;
      if (!exists(picture)) out.push_back(fmt::format("{} plays the placeholder for \"{}\"", path_of(node), picture));
    }
  }
  return out;
}

Findings unmarked_choices(const engine::App& app, const PictureExists& exists) {
  Findings out;
  // Marked siblings turn up one at a time during the walk, so they are gathered by parent and
  // compared once it is over. The key is a pointer, so rows are reported in address order, not
  // draw order.
  std::map<const engine::Node*, std::vector<std::pair<const engine::Node*, bool>>> marks_by_row;
  for (const auto& item : draw_order(app)) {
    const engine::Node& node = *item.node;
    if (const auto* group = node.get_component<ui::ToggleGroup>(); group != nullptr && node.active_in_hierarchy()) {
      std::vector<std::pair<const engine::Node*, bool>> members;
      for (const ui::Toggle* toggle : group->toggles()) {
        // A toggle without a picture of its own keeps the state of the chip it lies on.
        const engine::Node& own = toggle->node();
        const engine::Node* chip = sized_sprite(own) == nullptr && own.parent() != nullptr ? own.parent() : &own;
        // A group may list toggles that are not shown; those are left out of the comparison.
        if (own.active_in_hierarchy()) members.emplace_back(chip, toggle->is_on());
      }
      compare_choices(members, exists, out);
    }
    if (const auto* mark = node.get_component<scenes::ChoiceMark>(); mark != nullptr && node.parent() != nullptr) {
      // The marked node itself is compared, together with whatever it shows beneath it.
      marks_by_row[node.parent()].emplace_back(&node, mark->chosen());
    }
  }
  for (const auto& [row, members] : marks_by_row) compare_choices(members, exists, out);
  return out;
}

Findings blank_lists(const engine::App& app) {
  Findings out;
  for (const auto& item : draw_order(app)) {
    const engine::Node& node = *item.node;
    if (node.get_component<ui::Grid>() == nullptr) continue;
    const auto& rows = node.children();
    // One active child is enough to count as content. A grid with no children at all also gets
    // past this line, since any_of is false for an empty range.
    if (std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->active_self(); })) continue;
    const auto* note = node.get_component<scenes::EmptyState>();
    // The note has to sit on the grid's own node and be enabled; one placed elsewhere is not
    // found.
    if (note == nullptr || !note->is_active_and_enabled()) out.push_back(path_of(node) + " is an empty list that says nothing");
  }
  return out;
}

// Findings come grouped by check, in the order the checks are called; an empty result means that
// none of them found anything.
Findings audit(const engine::App& app, const PictureExists& exists) {
  Findings all = text_outside_boxes(app);
  for (auto more : {overlapping_text(app), placeholder_pictures(app, exists), unmarked_choices(app, exists),
                    blank_lists(app)}) {
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

}  // namespace layout_audit
