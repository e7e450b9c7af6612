#pragma once
// A step run after a wait (the next frame for none), as a timed step sequence for a component
// to start and own.

#include <functional>

#include "app/platform/engine/Sequence.h"

namespace contest {

engine::Sequence Delayed(double seconds, std::function<void()> then);

}  // namespace contest
