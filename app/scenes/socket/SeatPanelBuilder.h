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

// How far a seat panel's pictures reach from its middle (the photo's), in canvas units: the
// dial round the photo, the die and switch on its right, the name below.
struct SeatPanelReach {
  float left = 0;
  float right = 0;
  float above = 0;
  float below = 0;
};
inline constexpr SeatPanelReach kSeatPanelReach{56, 124, 56, 84};

// Builds panel `position` under `parent` at `at`, owning the pawns of `pawns`.
offlineplay::LudoPlayerController& build_seat_panel(engine::Node& parent, int position, engine::Vec2 at,
                                                    engine::Node& pawns);

}  // namespace scenes
