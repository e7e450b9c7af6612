#pragma once
// Where the contest board's points sit on screen: the board is turned by quarter turns so that
// the local seat's quarter sits at the bottom of the screen.

#include "app/platform/engine/Math.h"
#include "rules/contest/Board.h"

namespace contest {

class BoardView {
 public:
  // Clockwise quarter turns that bring a colour's quarter to the bottom of the screen.
  static int TurnsFor(int localColour) { return (rules::contest::Board::kColours - localColour) % rules::contest::Board::kColours; }
  // The board's angle on screen for those turns, in degrees: 0, -90, -180 or -270.
  static float BoardAngle(int turns) { return -90.0f * static_cast<float>((4 - turns) % 4); }
  // A board point (y down from the top-left corner) turned clockwise about the board's centre,
  // on the canvas (origin at its centre, y up).
  static engine::Vec2 ToScreen(rules::contest::Point point, int turns);
};

}  // namespace contest
