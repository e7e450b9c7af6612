#pragma once
// A line of text as a renderer draws it and a test reads it.

#include <string>
#include <utility>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace ui {

enum class TextAlignment { Left, Center, Right };

class Label : public engine::Component {
 public:
  explicit Label(std::string initial_text = {}) : text(std::move(initial_text)) {}

  std::string text;
  engine::Color color{};
  float font_size = 32;
  TextAlignment alignment = TextAlignment::Center;
  bool upper_case = false;

  // The text as drawn: upper-cased (ASCII letters) when `upper_case` is set, otherwise as set.
  std::string shown_text() const;
};

}  // namespace ui
