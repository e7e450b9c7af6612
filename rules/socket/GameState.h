#pragma once
// The whole state of one table as a plain value: variant, seats and their pawns, capture
// marks, dice blocks, whose turn it is and, once won, the ranking. Copying it copies the game.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/socket/BoardLayout.h"
#include "rules/socket/DiceBlock.h"
#include "rules/socket/PawnOrder.h"
#include "common/Result.h"

namespace rules::socket {

using ludo::Error;
using ludo::Result;

// Values as the session's GameMode: classic = 0, quick = 1, arrow = 2.
enum class Variant : std::uint8_t { classic = 0, quick = 1, arrow = 2 };

// The variant with that number, or nothing for an unknown number.
std::optional<Variant> variantFromInt(int value);

enum class Phase : std::uint8_t { awaitingRoll, awaitingMove, over };
enum class PawnPlace : std::uint8_t { yard, board, finished };

inline constexpr int kPawnsPerSeat = 4;
inline constexpr int kMaxSeats = 6;

struct PawnState {
  PawnPlace place = PawnPlace::yard;
  SquareId square = 0;           // where it stands when on the board or finished
  std::uint32_t index = 0;       // index in its route in force (currentPath)
  std::uint32_t extraLaps = 0;   // quick variant: laps added after the first
  bool homeOpen = false;         // quick variant: the home stretch has been added
  std::uint32_t arrival = 0;     // when it arrived on its square; earlier arrivals move first

  bool operator==(const PawnState&) const = default;
};

struct SeatState {
  int position = 0;              // panel of the board this seat plays
  // That panel's full route, kept here because every step reads it.
  const SquareId* route = nullptr;
  std::uint32_t routeSize = 0;
  std::array<PawnState, kPawnsPerSeat> pawns{};
  PawnOrder yard;                // pawns in the yard; captured pawns join at the end
  PawnOrder board;               // pawns on the board, in the order they left the yard
  bool captureMark = false;      // landed on a lone pawn: opens the home stretch in quick
  DiceBlock dice;                // local rolls in blocks of three
  int capturedOpponent = 0;
  int capturedMine = 0;

  bool operator==(const SeatState&) const = default;
};

struct GameState {
  const BoardLayout* layout = nullptr;
  Variant variant = Variant::classic;
  int seatCount = 0;             // seats that take turns
  Phase phase = Phase::awaitingRoll;
  int turn = 0;                  // seat index holding the turn
  int die = 0;                   // the roll waiting to be played; 0 between turns
  std::uint8_t movable = 0;      // bit p: pawn p of the seat holding the turn can walk the die
  std::uint32_t turnCount = 0;   // rolls made so far
  std::uint32_t arrivalClock = 0;
  std::array<SeatState, kMaxSeats> seats{};
  std::array<std::uint8_t, BoardLayout::kMaxSquares> occupancy{};  // pawns standing on each square
  std::array<std::int8_t, kMaxSeats> rankingSeats{};
  int rankingCount = 0;

  // A fresh table: every pawn in its yard and firstSeat to roll. Errors on a seat count
  // outside 2-6 or a first seat outside the table.
  static Result<GameState> create(Variant variant, int seatCount, int firstSeat);

  const BoardLayout& board() const { return *layout; }
  const SeatPosition& seatPosition(int seat) const {
    return layout->positions[static_cast<std::size_t>(seats[static_cast<std::size_t>(seat)].position)];
  }
  const SeatState& seat(int seat) const { return seats[static_cast<std::size_t>(seat)]; }
  SeatState& seat(int seat) { return seats[static_cast<std::size_t>(seat)]; }
  const PawnState& pawn(int seat, int pawn) const {
    return this->seat(seat).pawns[static_cast<std::size_t>(pawn)];
  }

  // Length of the pawn's route in force: the whole route in classic and arrow; in quick the
  // ring, the laps added and, once opened, the home stretch.
  std::uint32_t routeLength(int seat, const PawnState& pawn) const {
    const std::uint32_t full = this->seat(seat).routeSize;
    if (variant != Variant::quick) return full;
    const std::uint32_t ring = full - BoardLayout::kHomeSquares;
    return ring + pawn.extraLaps * (ring + 1) + (pawn.homeOpen ? BoardLayout::kHomeSquares : 0);
  }

  // Square at an index of the pawn's route in force; index must be below routeLength.
  SquareId squareAt(int seat, const PawnState& pawn, std::uint32_t index) const {
    const SeatState& owner = this->seat(seat);
    if (variant != Variant::quick || index < owner.routeSize - BoardLayout::kHomeSquares)
      return owner.route[index];
    return lapSquare(seatPosition(seat), pawn, index);
  }

  // Seats in final order, winner first; empty until the game is won.
  std::vector<int> ranking() const;

  // Puts a pawn on its route at an index (extra laps and home stretch for quick), as when a
  // game is restored; the last square of a route finishes it. Errors on a seat, pawn or index
  // outside the table, laps outside quick, a game that is over, or a placement that would
  // have won the game (the seat's last pawn home, or any pawn home in quick); then nothing
  // changes.
  Result<void> placePawn(int seat, int pawn, std::uint32_t index, std::uint32_t extraLaps = 0,
                         bool homeOpen = false);

  // Moves a pawn to an index of its route in force and stamps its arrival there. Inline: every
  // move runs it.
  void moveTo(int seatIndex, int pawnIndex, std::uint32_t index) {
    SeatState& owner = seat(seatIndex);
    PawnState& pawn = owner.pawns[static_cast<std::size_t>(pawnIndex)];
    if (pawn.place != PawnPlace::board) owner.board.push(pawnIndex);
    if (pawn.place != PawnPlace::yard) --occupancy[pawn.square];
    pawn.place = PawnPlace::board;
    pawn.index = index;
    pawn.square = squareAt(seatIndex, pawn, index);
    ++occupancy[pawn.square];
    pawn.arrival = ++arrivalClock;
  }
  // Takes a pawn off the board as finished; it never moves again.
  void finish(int seat, int pawn);
  // Sends a pawn back to the end of its yard with its route rebuilt.
  void sendToYard(int seat, int pawn);

  // A hash of everything above, the same on every platform and build.
  std::uint64_t hash() const;

  bool operator==(const GameState&) const = default;

 private:
  static SquareId lapSquare(const SeatPosition& position, const PawnState& pawn, std::uint32_t index);
};

}  // namespace rules::socket
