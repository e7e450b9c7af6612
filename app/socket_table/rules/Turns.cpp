#include "app/socket_table/rules/Turns.h"

namespace offlineplay::rules {

int Turns::firstSeat(int seatCount, Random& random) { return random.between(0, seatCount - 1); }

int Turns::nextSeat(int current, int seatCount, int tableDie) {
  if (tableDie == 6 || seatCount <= 0) return current;
  return (current + 1) % seatCount;
}

DieDraw Turns::drawDie(DiceBlock& block, Random& random) {
  DieDraw draw{random.between(1, 6), false};
  if (block.record(draw.value)) {
    draw.value = random.between(1, 4);
    draw.tripleSixReplaced = true;
  }
  return draw;
}

}  // namespace offlineplay::rules
