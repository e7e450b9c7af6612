#pragma once
// Shows whether a choice (a variant, a seat count, a tab) is the chosen one: the chosen chip is
// green with a gold outline and a check mark, the others slate without either.

#include <functional>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace scenes {

class ChoiceMark : public engine::Component {
 public:
  explicit ChoiceMark(std::function<bool()> chosen) : chosen_(std::move(chosen)) {}

  bool chosen() const { return chosen_ && chosen_(); }

 protected:
  void on_enable() override { show(); }
  void update(double) override { show(); }

 private:
  void show();

  std::function<bool()> chosen_;
};

// Dresses the button `chip` (one made by add_button) as a choice that reads `chosen`.
ChoiceMark& mark_choice(engine::Node& chip, std::function<bool()> chosen);

}  // namespace scenes
