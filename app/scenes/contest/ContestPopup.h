#pragma once
// The contest screens' popup: a framed box on a dimmed backdrop with its title and round close
// control, hidden until opened.

#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}

namespace scenes {

engine::Node& add_contest_popup(engine::Node& parent, const char* name, const char* title, engine::Vec2 size);

}  // namespace scenes
