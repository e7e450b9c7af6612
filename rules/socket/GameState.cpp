/*
 * Sets up a table, places pawns on given squares, sends them back to the yard and hashes the
 * result. create picks the board for the seat count and ties each seat to its route, and from then
 * on a pawn's place is an index along that route, which lapSquare turns into a square when the
 * quick variant adds laps. Each seat also keeps its pawns in two ordered lists, yard and board,
 * which must change together with the pawn's place and the occupancy counts.
 */
#include "rules/socket/GameState.h"

#include <string>

#include "common/StableHash.h"

namespace rules::socket {
namespace {

// Two seats sit opposite each other on the four-seat board; otherwise seats fill the panels
// in order (with three or five seats the last panel stays empty).
int boardPosition(int seatCount, int seat) { return seatCount == 2 ? seat * 2 : seat; }

}  // namespace

// Numbers other than 0 to 2 give nothing rather than an invalid Variant.
std::optional<Variant> variantFromInt(int value) {
  switch (value) {
    case 0: return Variant::classic;
    case 1: return Variant::quick;
    case 2: return Variant::arrow;
    default: return std::nullopt;
  }
}

Result<GameState> GameState::create(Variant variant, int seatCount, int firstSeat) {
  if (seatCount < 2 || seatCount > kMaxSeats)
    return Error{"a table has 2 to 6 seats, not " + std::to_string(seatCount)};
  // The seat count is already known to be valid here, so it can serve as the upper bound.
  if (firstSeat < 0 || firstSeat >= seatCount)
    return Error{"first seat " + std::to_string(firstSeat) + " is not at the table"};
  GameState state;
  state.layout = &BoardLayout::forSeatCount(seatCount);
  state.variant = variant;
  state.seatCount = seatCount;
  state.turn = firstSeat;
  for (int s = 0; s < seatCount; ++s) {
    SeatState& seat = state.seat(s);
    seat.position = boardPosition(seatCount, s);
    seat.route = state.seatPosition(s).route.data();
    seat.routeSize = static_cast<std::uint32_t>(state.seatPosition(s).route.size());
    // The yard starts in the order 0 to 3, so pawn 0 is yard[0].
    for (int p = 0; p < kPawnsPerSeat; ++p) seat.yard.push(p);
  }
  return state;
}

SquareId GameState::lapSquare(const SeatPosition& position, const PawnState& pawn,
                              std::uint32_t index) {
  // Quick routes: the ring, then laps of path_quick plus the ring, then the home stretch.
  const std::uint32_t ring = position.ringPart();
  // The values are unsigned, so index must be at least ring or this wraps round. With ring 51 and
  // one extra lap, laps is 52: index 51 gives pathQuick, 52 gives route[0], 102 gives route[50],
  // and 103 gives route[51], the first home square.
  const std::uint32_t past = index - ring;
  const std::uint32_t laps = pawn.extraLaps * (ring + 1);
  if (past < laps) {
    const std::uint32_t offset = past % (ring + 1);
    return offset == 0 ? position.pathQuick : position.route[offset - 1];
  }
  return position.route[ring + (past - laps)];
}

std::vector<int> GameState::ranking() const {
  return {rankingSeats.begin(), rankingSeats.begin() + rankingCount};
}

// Every check comes before the first change, so a refused placement leaves the state as it was.
Result<void> GameState::placePawn(int seatIndex, int pawnIndex, std::uint32_t index,
                                  std::uint32_t extraLaps, bool homeOpen) {
  if (phase != Phase::awaitingRoll) return Error{"pawns are placed only while a roll is awaited"};
  if (seatIndex < 0 || seatIndex >= seatCount)
    return Error{"seat " + std::to_string(seatIndex) + " is not at the table"};
  if (pawnIndex < 0 || pawnIndex >= kPawnsPerSeat)
    return Error{"a seat has pawns 0 to 3, not " + std::to_string(pawnIndex)};
  if (variant != Variant::quick && (extraLaps != 0 || homeOpen))
    return Error{"extra laps and an opened home stretch exist only in the quick variant"};
  // A lap is walked in at least nine rolls; this bound keeps every index in range.
  constexpr std::uint32_t kMaxLaps = 100000;
  if (extraLaps > kMaxLaps) return Error{"too many extra laps"};
  // A scratch pawn carries the requested laps and flag, so the route length can be checked before
  // the real pawn is touched.
  PawnState route;
  route.extraLaps = extraLaps;
  route.homeOpen = homeOpen;
  if (index >= routeLength(seatIndex, route))
    return Error{"index " + std::to_string(index) + " is past the end of the route"};

  SeatState& seat = this->seat(seatIndex);
  // The last index alone does not finish a pawn; the square there must also be final.
  const bool finishes = index + 1 == routeLength(seatIndex, route) &&
                        board().squares[squareAt(seatIndex, route, index)].isFinal;
  if (finishes) {
    // A won game is not a position to play on: its seat would roll on with nothing to move.
    int othersHome = 0;
    // The pawn being placed is left out, as it may itself be home already. Three others home, or
    // any finish in quick, would win.
    for (int p = 0; p < kPawnsPerSeat; ++p)
      othersHome += p != pawnIndex && seat.pawns[static_cast<std::size_t>(p)].place == PawnPlace::finished;
    if (variant == Variant::quick || othersHome == kPawnsPerSeat - 1)
      return Error{"that placement would win the game for seat " + std::to_string(seatIndex)};
  }
  PawnState& pawn = seat.pawns[static_cast<std::size_t>(pawnIndex)];
  // The pawn may be in either list, so it is removed from both before it is moved.
  seat.yard.remove(pawnIndex);
  seat.board.remove(pawnIndex);
  pawn.extraLaps = extraLaps;
  pawn.homeOpen = homeOpen;
  moveTo(seatIndex, pawnIndex, index);
  if (finishes) finish(seatIndex, pawnIndex);
  return {};
}

// Only the place and the board list change; the pawn keeps its square and index, and occupancy
// still counts it.
void GameState::finish(int seatIndex, int pawnIndex) {
  SeatState& seat = this->seat(seatIndex);
  seat.pawns[static_cast<std::size_t>(pawnIndex)].place = PawnPlace::finished;
  seat.board.remove(pawnIndex);
}

void GameState::sendToYard(int seatIndex, int pawnIndex) {
  SeatState& seat = this->seat(seatIndex);
  PawnState& pawn = seat.pawns[static_cast<std::size_t>(pawnIndex)];
  // The count must drop before the reset below wipes the pawn's square. A finished pawn is still
  // counted on its square, so it is included.
  if (pawn.place != PawnPlace::yard) --occupancy[pawn.square];
  pawn = PawnState{};
  seat.board.remove(pawnIndex);
  // A returning pawn joins the end of the yard, behind those already waiting.
  seat.yard.push(pawnIndex);
}

// The order of the add calls is part of the result, so moving or adding one changes the hashes.
std::uint64_t GameState::hash() const {
  ludo::StableHash h;
  h.add(static_cast<int>(variant));
  h.add(seatCount);
  h.add(static_cast<int>(phase));
  h.add(turn);
  h.add(die);
  h.add(static_cast<int>(movable));
  h.add(turnCount);
  h.add(arrivalClock);
  for (int s = 0; s < seatCount; ++s) {
    const SeatState& seat = this->seat(s);
    h.add(seat.position);
    h.add(seat.captureMark);
    h.add(seat.dice.rolls());
    h.add(seat.dice.sixes());
    h.add(seat.capturedOpponent);
    h.add(seat.capturedMine);
    for (const PawnOrder* order : {&seat.yard, &seat.board}) {
      // The size goes in first to mark where each list ends: without it, yard 0, 1 with an empty
      // board would feed the same ids as yard 0 with board 1.
      h.add(order->size());
      for (const auto id : *order) h.add(static_cast<int>(id));
    }
    for (const PawnState& pawn : seat.pawns) {
      h.add(static_cast<int>(pawn.place));
      h.add(static_cast<int>(pawn.square));
      h.add(pawn.index);
      h.add(pawn.extraLaps);
      h.add(pawn.homeOpen);
      h.add(pawn.arrival);
    }
  }
  // Only the filled part of rankingSeats is hashed, so unused slots have no effect.
  h.add(rankingCount);
  for (int r = 0; r < rankingCount; ++r) h.add(static_cast<int>(rankingSeats[static_cast<std::size_t>(r)]));
  return h.value();
}

}  // namespace rules::socket
