/*
 * Picks the board for a seat count: 4 takes the four-seat layout, 5 the six-seat one.
 */
#include "app/socket_table/rules/BoardLayout.h"

namespace offlineplay::rules {

const BoardLayout& BoardLayout::forSeatCount(int seatCount) {
  return seatCount < 5 ? fourSeat() : sixSeat();
}

}  // namespace offlineplay::rules
