/*
 * Maps a table's seat count to one of two boards.
 */
#include "rules/socket/BoardLayout.h"

namespace rules::socket {

const BoardLayout& BoardLayout::forSeatCount(int seatCount) {
  return seatCount < 5 ? fourSeat() : sixSeat();
}

}  // namespace rules::socket
