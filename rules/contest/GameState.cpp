/*
 * Builds and edits a table's state while keeping three records in step: each pawn's position, the
 * count of pawns per square, and the two-way links between paired pawns. Positions change through
 * moveTo and sendToYard, which adjust occupancy; moveTo also stamps the arrival clock, and the
 * square lookups order pawns by those stamps. placePawn and joinPair check their input before
 * writing anything, while moveTo, splitPair and sendToYard leave a valid pawn and index to the
 * caller.
 */
#include "rules/contest/GameState.h"

#include <string>

#include "common/StableHash.h"

namespace rules::contest {

Result<GameState> GameState::create(Variant variant, int seatCount, int firstSeat) {
  if (seatCount != 2 && seatCount != kMaxSeats)
    return Error{"a contest table has 2 or 4 seats, not " + std::to_string(seatCount),
                 ludo::ErrorKind::bad_input};
  if (firstSeat < 0 || firstSeat >= seatCount)
    return Error{"first seat " + std::to_string(firstSeat) + " is not at the table",
                 ludo::ErrorKind::bad_input};
  GameState state;
  state.variant = variant;
  state.seatCount = seatCount;
  state.turn = firstSeat;
  // Seats are spread evenly over four colours: with two seats the step is 4 / 2, giving colours 0
  // and 2; with four it is 1.
  for (int s = 0; s < seatCount; ++s)
    state.seat(s).colour = static_cast<std::uint8_t>(s * (kMaxSeats / seatCount));
  return state;
}

void SquarePawns::insert(PawnRef pawn, std::uint32_t arrival) {
  int at = count_++;
  // Later arrivals shift up one slot to open the pawn's place, so stamps 3 and 9 followed by 5 end
  // as 3, 5, 9. Equal stamps keep their insertion order.
  for (; at > 0 && arrivals_[static_cast<std::size_t>(at - 1)] > arrival; --at) {
    pawns_[static_cast<std::size_t>(at)] = pawns_[static_cast<std::size_t>(at - 1)];
    arrivals_[static_cast<std::size_t>(at)] = arrivals_[static_cast<std::size_t>(at - 1)];
  }
  pawns_[static_cast<std::size_t>(at)] = pawn;
  arrivals_[static_cast<std::size_t>(at)] = arrival;
}

SquarePawns GameState::pawnsOn(SquareId square) const {
  SquarePawns found;
  for (int s = 0; s < seatCount; ++s)
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = seat(s).pawns[static_cast<std::size_t>(p)];
      // onBoard is tested first because a yard pawn's index of -1 has no square on the route.
      if (pawn.onBoard() && squareOf(s, pawn.position) == square)
        found.insert({s, p}, pawn.arrival);
    }
  return found;
}

PawnRef GameState::firstOn(SquareId square) const {
  // Stays {-1, -1} when no pawn stands on the square, which must not be used to index a seat or
  // pawn.
  PawnRef first{-1, -1};
  std::uint32_t earliest = UINT32_MAX;
  for (int s = 0; s < seatCount; ++s)
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = seat(s).pawns[static_cast<std::size_t>(p)];
      // The stamp is compared before the square, so the board lookup is skipped for pawns that
      // arrived later than the best one so far.
      if (pawn.onBoard() && pawn.arrival < earliest && squareOf(s, pawn.position) == square) {
        earliest = pawn.arrival;
        first = {s, p};
      }
    }
  return first;
}

int GameState::playingSeats() const {
  int count = 0;
  for (int s = 0; s < seatCount; ++s) count += seat(s).playing() ? 1 : 0;
  return count;
}

Result<void> GameState::placePawn(PawnRef ref, int index) {
  if (ref.seat < 0 || ref.seat >= seatCount || ref.pawn < 0 || ref.pawn >= kPawnsPerSeat)
    return Error{"no pawn " + std::to_string(ref.pawn) + " of seat " + std::to_string(ref.seat),
                 ludo::ErrorKind::bad_input};
  if (index < kYard || index > Board::kHomeIndex)
    return Error{"route index " + std::to_string(index) + " is off the route",
                 ludo::ErrorKind::bad_input};
  SeatState& owner = seat(ref.seat);
  const bool wasHome = pawn(ref).home();
  // The count after the placement, first taking out a pawn already home: with 2 home, placing one
  // of them home again gives 2 - 1 + 1 = 2. Quick refuses a result of 1 or more, the other
  // variants a result of 4.
  const int homeAfter =
      owner.finishedPawns - (wasHome ? 1 : 0) + (index == Board::kHomeIndex ? 1 : 0);
  if (homeAfter >= (variant == Variant::quick ? 1 : kPawnsPerSeat))
    return Error{"that placement would end the game of seat " + std::to_string(ref.seat),
                 ludo::ErrorKind::bad_input};
  // The checks are done, so writing may start. The pair is split here because moveTo carries a
  // single pawn and leaves pair links alone.
  splitPair(ref);
  if (index == kYard)
    sendToYard(ref);
  else
    moveTo(ref, index);
  owner.finishedPawns = static_cast<std::uint8_t>(homeAfter);
  return {};
}

Result<void> GameState::joinPair(PawnRef leading, PawnRef other) {
  const bool sameSeatPawns = leading.seat == other.seat && leading.pawn != other.pawn &&
                             leading.seat >= 0 && leading.seat < seatCount && leading.pawn >= 0 &&
                             leading.pawn < kPawnsPerSeat && other.pawn >= 0 &&
                             other.pawn < kPawnsPerSeat;
  // A failed range check above short-circuits this condition, so pawn() is not indexed with a bad
  // reference.
  if (!sameSeatPawns || !pawn(leading).onBoard() || pawn(leading).position != pawn(other).position)
    return Error{"a pair is two pawns of one seat on one square", ludo::ErrorKind::bad_input};
  PawnState& first = pawn(leading);
  PawnState& second = pawn(other);
  first.partner = static_cast<std::int8_t>(other.pawn);
  first.leading = true;
  second.partner = static_cast<std::int8_t>(leading.pawn);
  second.leading = false;
  return {};
}

void GameState::moveTo(PawnRef ref, int index) {
  PawnState& moving = pawn(ref);
  // The old square is released while position still names it; a yard pawn occupies none.
  if (moving.onBoard()) --occupancy[squareOf(ref.seat, moving.position)];
  moving.position = static_cast<std::int8_t>(index);
  ++occupancy[squareOf(ref.seat, index)];
  // The clock is raised before it is stamped, so a pawn placed again on its own square becomes the
  // last arrival there.
  moving.arrival = ++arrivalClock;
}

void GameState::splitPair(PawnRef ref) {
  PawnState& member = pawn(ref);
  if (!member.inPair()) return;
  // Each member stores the other's number, so both sides are cleared; the partner is looked up
  // before this member's link goes.
  PawnState& partner = pawn({ref.seat, member.partner});
  partner.partner = -1;
  partner.leading = false;
  member.partner = -1;
  member.leading = false;
}

void GameState::sendToYard(PawnRef ref) {
  // Must precede the reset below, which would wipe this pawn's link and leave its partner still
  // pointing at it.
  splitPair(ref);
  PawnState& pawnState = pawn(ref);
  if (pawnState.onBoard()) --occupancy[squareOf(ref.seat, pawnState.position)];
  pawnState = PawnState{};
}

// Occupancy is not mixed in, as moveTo and sendToYard derive it from colours and positions. Only
// seats at the table and the filled part of finishOrder are read.
std::uint64_t GameState::hash() const {
  ludo::StableHash h;
  for (const int value : {static_cast<int>(variant), seatCount, static_cast<int>(phase), turn, die,
                          sixesInRow, static_cast<int>(extraRoll), static_cast<int>(movable)})
    h.add(value);
  h.add(turnCount);
  h.add(arrivalClock);
  for (int s = 0; s < seatCount; ++s) {
    const SeatState& state = seat(s);
    for (const int value : {static_cast<int>(state.colour), static_cast<int>(state.canEnterHome),
                            static_cast<int>(state.finishedPawns), static_cast<int>(state.finished),
                            static_cast<int>(state.left)})
      h.add(value);
    for (const PawnState& pawnState : state.pawns) {
      for (const int value :
           {static_cast<int>(pawnState.position), static_cast<int>(pawnState.partner),
            static_cast<int>(pawnState.leading)})
        h.add(value);
      h.add(pawnState.arrival);
    }
  }
  h.add(finishCount);
  for (int f = 0; f < finishCount; ++f)
    h.add(static_cast<int>(finishOrder[static_cast<std::size_t>(f)]));
  return h.value();
}

}  // namespace rules::contest
