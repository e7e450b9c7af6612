#include "rules/socket/ArmBoard.h"

namespace rules::socket {

// The cross: four arms of 3 x 6 squares around a 3 x 3 centre, 15 squares across.
const BoardLayout& BoardLayout::fourSeat() {
  static const BoardLayout board = buildArmBoard(ArmBoardShape{
      .name = "FourSeat",
      .arms = 4,
      .cell = 46,
      .innerRow = 2,
      .finalRow = 1,
      .yardDistance = 6.36f,
      .yardSpread = 1.1f,
  });
  return board;
}

}  // namespace rules::socket
