#pragma once
// How much room a text takes as the window draws it (DejaVu Sans): advance widths of the
// printable ASCII characters, a full em for any other character. Fitting and layout checks
// measure with it, so what fits here fits on screen.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Width in canvas units of one line of `text` at `font_size`.
float text_width(std::string_view text, float font_size);
// Height in canvas units of one line at `font_size`.
float line_height(float font_size);
// `text` broken into lines no wider than `width` at `font_size`: at the given line breaks, then
// at spaces. A single word wider than `width` keeps a line of its own.
std::vector<std::string> wrap_lines(std::string_view text, float width, float font_size);

}  // namespace ui
