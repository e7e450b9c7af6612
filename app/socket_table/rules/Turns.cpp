/*
 * Draws the starting seat from the caller's random source; four seats ask for 0 to 3.
 */
#include "app/socket_table/rules/Turns.h"

namespace offlineplay::rules {

int Turns::firstSeat(int seatCount, Random& random) { return random.between(0, seatCount - 1); }

}  // namespace offlineplay::rules
