#pragma once
// A text as a renderer draws it and a test reads it. Given a box, the text keeps inside it: it
// wraps at spaces (when `wrap` is set) and otherwise, or when wrapping is not enough, its font
// shrinks, down to `min_font_size`.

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
  engine::Vec2 box{};  // canvas units around the node; zero: no bound
  bool wrap = false;
  float min_font_size = 14;

  // The text as drawn: upper-cased (ASCII letters) when `upper_case` is set, otherwise as set.
  std::string shown_text() const;

  struct Fitted {
    std::string text;  // lines joined by '\n'
    float font_size;
    engine::Vec2 extent;  // width and height of the drawn block, canvas units
  };
  // The shown text laid out in the box: its lines and the font size they are drawn at.
  Fitted fitted() const;
};

}  // namespace ui
