#pragma once
// Builds a Ludo board from its shape: arms of three lanes by six rows around a centre, one
// arm per seat position. Both boards of the table come from here, so they share one topology.

#include <string>

#include "rules/socket/BoardLayout.h"

namespace rules::socket {

struct ArmBoardShape {
  std::string name;
  int arms = 4;               // one per seat position, clockwise from position 0
  float cell = 46;            // side of a square in canvas units
  float innerRow = 2;         // distance in cells from the centre to an arm's innermost row
  float finalRow = 1;         // distance in cells from the centre to each final square
  float yardDistance = 6.4f;  // distance in cells to a yard's centre, between an arm and the next
  float yardSpread = 1.1f;    // offset in cells of the four yard spots from the yard's centre
  float firstArmDegrees = 90; // direction of position 0's arm; 90 points straight down
  Point centre{BoardLayout::kCanvasWidth / 2, BoardLayout::kCanvasHeight / 2};
};

// Squares, ring, routes, stars and arrows of the board with that shape.
BoardLayout buildArmBoard(const ArmBoardShape& shape);

}  // namespace rules::socket
