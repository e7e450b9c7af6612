#pragma once
// A seat panel of the socket table: photo, dial, chat anchor, name, turn marker, automatic-play
// switch, quick-variant marker, leave notice and the seat's die.

#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}
namespace offlineplay {
class LudoPlayerController;
}

namespace scenes {

// Builds panel `position` under `parent` at `at`, owning the pawns of `pawns`.
offlineplay::LudoPlayerController& build_seat_panel(engine::Node& parent, int position, engine::Vec2 at,
                                                    engine::Node& pawns);

}  // namespace scenes
