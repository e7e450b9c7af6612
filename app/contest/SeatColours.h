#pragma once
// Which colour each screen slot plays in, from the colour the player chose in the menu. The
// colours follow each other round the board in one order (red, iris blue, yellow, green), the
// chosen one at the bottom slot, so every seat's pawns match the yard they start from.

#include <array>
#include <string_view>

#include "app/platform/engine/Math.h"
#include "rules/contest/GameState.h"

namespace contest {

enum class SeatColour { red, irisBlue, yellow, green };

class SeatColours {
 public:
  // `selectColor` as the menu stores it ("red", "Blue", "yellow", "Green"); anything else plays
  // as "red". `localColour`: the rules' colour of the seat shown at the bottom.
  SeatColours(std::string_view selectColor, int localColour);

  // The colour of screen slot 0 .. 3 (0 at the bottom, then with the turn).
  SeatColour OfSlot(int slot) const { return slots_[static_cast<std::size_t>(slot) % slots_.size()]; }
  // The colour the rules' colour number is painted in: its quarter's slot.
  SeatColour OfBoardColour(int colour) const;
  static engine::Color Paint(SeatColour colour);
  engine::Color PaintOfBoardColour(int colour) const { return Paint(OfBoardColour(colour)); }

 private:
  std::array<SeatColour, rules::contest::kMaxSeats> slots_{};
  int localColour_ = 0;
};

}  // namespace contest
