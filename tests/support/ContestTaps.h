#pragma once
// The contest table's local player driven as a player would: a tap on its dice when the arrow
// shows, a tap on its most advanced movable pawn.

namespace engine {
class App;
}

namespace testing_support {

// Ticks `app` (which shows "GameScene") frame by frame, tapping for the local player, until the
// end window opens or `frames` have passed. True when the end window is open.
bool play_contest_by_taps(engine::App& app, int frames = 100000);

}  // namespace testing_support
