#include "app/platform/ui/Label.h"

#include <algorithm>
#include <vector>

#include "app/platform/ui/TextMetrics.h"

namespace ui {

std::string Label::shown_text() const {
  if (!upper_case) return text;
  std::string shown = text;
  // Only ASCII letters change: bytes of multi-byte characters are left as they are.
  for (char& c : shown) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return shown;
}

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

Label::Fitted laid_out(std::vector<std::string> lines, float font_size) {
  float width = 0;
  for (const auto& line : lines) width = std::max(width, text_width(line, font_size));
  const float height = line_height(font_size) * static_cast<float>(lines.size());
  return {joined(lines), font_size, {width, height}};
}

}  // namespace

Label::Fitted Label::fitted() const {
  const std::string shown = shown_text();
  const float unbounded = 1e9f;
  const float width = box.x > 0 ? box.x : unbounded;
  const float height = box.y > 0 ? box.y : unbounded;
  const float smallest = std::min(min_font_size, font_size);
  // Shrink in steps of about a twelfth until the block fits, or the smallest size is reached.
  for (float size = font_size;; size = std::max(smallest, size * 0.92f)) {
    auto fit = laid_out(wrap_lines(shown, wrap ? width : unbounded, size), size);
    if ((fit.extent.x <= width && fit.extent.y <= height) || size <= smallest) return fit;
  }
}

}  // namespace ui
