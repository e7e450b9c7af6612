/*
 * Draws the opening seat as a zero-based index: four seats give 0 to 3.
 */
#include "rules/socket/Turns.h"

namespace rules::socket {

int Turns::firstSeat(int seatCount, Random& random) { return random.between(0, seatCount - 1); }

}  // namespace rules::socket
