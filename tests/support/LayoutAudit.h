#pragma once
// Checks of what a player sees, read from a scene's node tree: text that leaves its box, labels
// drawn over each other or under a control, pictures no generator makes (the magenta
// stand-in), and choices whose chosen member looks like the others. Each check returns one line
// per fault found, empty when there is none; text is measured as the window draws it.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class App;
class Node;
}  // namespace engine

namespace layout_audit {

using Findings = std::vector<std::string>;
// Whether a picture of that name is generated (rather than drawn as the placeholder).
using PictureExists = std::function<bool(const std::string&)>;

// Every shown label's text lies inside its box, or, without a box, inside the picture it is
// drawn on (the nearest sized picture above it).
Findings text_outside_boxes(const engine::App& app);
// No two shown labels overlap, and no control drawn above a label covers it, unless an opaque
// picture drawn between them hides the lower one.
Findings overlapping_text(const engine::App& app);
// Every shown picture and playing effect has a generated picture.
Findings placeholder_pictures(const engine::App& app, const PictureExists& exists);
// In every shown toggle group and every set of choice marks side by side, the chosen member's
// pictures differ from each unchosen one's by a clearly visible area.
Findings unmarked_choices(const engine::App& app, const PictureExists& exists);

// Every shown list (a grid) without a shown row says so: its empty-state note shows.
Findings blank_lists(const engine::App& app);

// All of the above.
Findings audit(const engine::App& app, const PictureExists& exists);

// The area, in square canvas units, by which the shown pictures of two subtrees differ.
float look_difference(const engine::Node& a, const engine::Node& b, const PictureExists& exists);

}  // namespace layout_audit
