#include "rules/socket/ArmBoard.h"

namespace rules::socket {

// Six arms of 3 x 6 squares at 60 degrees; the inner rows start far enough out that
// neighbouring arms meet one square apart around a hexagonal centre.
const BoardLayout& BoardLayout::sixSeat() {
  static const BoardLayout board = buildArmBoard(ArmBoardShape{
      .name = "SixSeat",
      .arms = 6,
      .cell = 44,
      .innerRow = 2.75f,
      .finalRow = 1.5f,
      .yardDistance = 6.25f,
      .yardSpread = 0.5f,
  });
  return board;
}

}  // namespace rules::socket
