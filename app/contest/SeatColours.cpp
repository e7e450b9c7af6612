/*
 * Maps screen slots and the rules' colours to seat colours by rotating one fixed round. The
 * constructor fills the slots from the chosen colour; OfBoardColour turns a rules colour into a
 * slot relative to the local one and looks it up there.
 */
#include "app/contest/SeatColours.h"

namespace contest {
namespace {

constexpr std::array<SeatColour, 4> kRound{SeatColour::red, SeatColour::irisBlue, SeatColour::yellow, SeatColour::green};

// Gives an index into kRound, so these numbers must follow its order. The comparison is
// case-sensitive.
std::size_t first_of(std::string_view selectColor) {
  if (selectColor == "Blue") return 1;
  if (selectColor == "yellow") return 2;
  if (selectColor == "Green") return 3;
  return 0;
}

}  // namespace

SeatColours::SeatColours(std::string_view selectColor, int localColour) : localColour_(localColour) {
  const std::size_t first = first_of(selectColor);
  // Choosing yellow gives first = 2, so slots 0 to 3 become yellow, green, red and irisBlue.
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) slots_[slot] = kRound[(first + slot) % kRound.size()];
}

SeatColour SeatColours::OfBoardColour(int colour) const {
  // The rules' colours run round the board with the slots; the local one sits in slot 0.
  const int colours = static_cast<int>(slots_.size());
  // In C++ the remainder of a negative number is not positive, hence the added colours: colour 1
  // with local colour 3 gives -2, then 2, which is slot 2.
  return OfSlot(((colour - localColour_) % colours + colours) % colours);
}

engine::Color SeatColours::Paint(SeatColour colour) {
  constexpr float kByte = 255;
  switch (colour) {
    case SeatColour::red: return {250 / kByte, 12 / kByte, 12 / kByte, 1};
    case SeatColour::irisBlue: return {0, 190 / kByte, 236 / kByte, 1};
    case SeatColour::yellow: return {1, 163 / kByte, 0, 1};
    case SeatColour::green: return {8 / kByte, 174 / kByte, 30 / kByte, 1};
  }
  return {1, 1, 1, 1};
}

}  // namespace contest
