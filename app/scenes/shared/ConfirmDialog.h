#pragma once
// A popup that asks before something that cannot be undone: a title, a text that wraps inside
// the box, a cancel button and a confirm button. It sits on a dimmed backdrop.

#include <functional>
#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace scenes {

class ConfirmDialog : public engine::Component {
 public:
  // Shows the dialog; `on_confirm` runs when the confirm button is tapped (the dialog closes
  // first). Cancel only closes it.
  void Ask(const std::string& title, const std::string& text, const std::string& confirm,
           std::function<void()> on_confirm);
  void Confirm();
  void Cancel();

 private:
  std::function<void()> on_confirm_;
};

// A hidden dialog called `name` under `parent`; the dialog's component is on its box node.
ConfirmDialog& add_confirm_dialog(engine::Node& parent, const std::string& name);

}  // namespace scenes
