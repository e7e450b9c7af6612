#include "rules/contest/Movement.h"

#include <bit>

namespace rules::contest {
namespace {

// A square whose first pawn is in a pair and that holds more than one pawn: no pawn passes it.
bool isBlockade(const GameState& state, SquareId square) {
  return state.occupancy[square] > 1 && state.pawn(state.firstOn(square)).inPair();
}

}  // namespace

bool Movement::canMove(const GameState& state, PawnRef ref, int roll) {
  const PawnState& pawn = state.pawn(ref);
  if (!pawn.onBoard()) return roll == 6;
  if (pawn.inPair() && roll % 2 != 0) return false;
  const int steps = squaresToWalk(pawn, roll);
  const int from = pawn.position;
  constexpr int length = Board::kRouteLength;

  if (from + steps < length) {
    const SquareId target = state.squareOf(ref.seat, from + steps);
    if (state.occupancy[target] == 2) {
      const PawnRef first = state.firstOn(target);
      if (state.pawn(first).inPair()) return pawn.inPair() && first.seat != ref.seat;
    }
  }
  for (int i = 1; i <= steps && from + i < length; ++i)
    if (isBlockade(state, state.squareOf(ref.seat, from + i))) return false;
  if (from == Board::kHomeIndex || from + steps > Board::kHomeIndex) return false;
  if (from + steps > length - 1 - Board::kHomeSquares && state.homeLocked(ref.seat)) return false;
  return true;
}

std::uint8_t Movement::movablePawns(const GameState& state, int seat, int roll) {
  unsigned mask = 0;
  for (int p = 0; p < kPawnsPerSeat; ++p)
    mask |= static_cast<unsigned>(canMove(state, {seat, p}, roll)) << p;
  return static_cast<std::uint8_t>(mask);
}

std::optional<int> Movement::forcedPawn(const GameState& state) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const unsigned mask = state.movable;
  const int count = pawnCount(state.movable);
  const int last = std::bit_width(mask) - 1;
  if (count == 0) return std::nullopt;
  if (count == 1) return last;
  const PawnState& lastPawn = state.seat(state.turn).pawns[static_cast<std::size_t>(last)];
  // Both members of a pair are always movable together: two movable pawns and the last in a
  // pair are that pair.
  if (count == 2 && lastPawn.inPair()) return lastPawn.leading ? lastPawn.partner : last;
  return std::nullopt;
}

}  // namespace rules::contest
