#pragma once
// A contest table's whole state as one plain value (copy it and the game is copied): the
// variant, every seat with its pawns, pairs and home lock, the turn with its roll and sixes,
// and the places given so far.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "rules/contest/Board.h"

namespace rules::contest {

inline constexpr int kPawnsPerSeat = 4;
inline constexpr int kMaxSeats = 4;
inline constexpr int kYard = -1;

// The numbers are MyGameMode's: Classic = 0, Master = 1, Quick = 2.
enum class Variant : std::uint8_t { classic = 0, master = 1, quick = 2 };
inline std::optional<Variant> variantFromInt(int value) {
  if (value < 0 || value > static_cast<int>(Variant::quick)) return std::nullopt;
  return static_cast<Variant>(value);
}

enum class Phase : std::uint8_t { awaitingRoll, awaitingMove, over };
using ludo::Error;
using ludo::Result;
// Rolls after which a game ends, its seats still playing placed by progress. Pairs that can
// never move (a seat locked out of its stretch, its pawns paired on its last ring square) can
// block every other seat for good; bot games otherwise end within about 850 rolls.
inline constexpr std::uint32_t kRollLimit = 3000;

struct PawnRef {
  int seat = 0;
  int pawn = 0;
  bool operator==(const PawnRef&) const = default;
};

// The pawns standing on one square, first arrival first.
class SquarePawns {
 public:
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const PawnRef& operator[](int i) const { return pawns_[static_cast<std::size_t>(i)]; }
  const PawnRef* begin() const { return pawns_.data(); }
  const PawnRef* end() const { return pawns_.data() + count_; }
  // Inserts in arrival order; arrival is the pawn's stamp.
  void insert(PawnRef pawn, std::uint32_t arrival);

 private:
  std::array<PawnRef, kMaxSeats * kPawnsPerSeat> pawns_{};
  std::array<std::uint32_t, kMaxSeats * kPawnsPerSeat> arrivals_{};
  int count_ = 0;
};

struct PawnState {
  std::int8_t position = kYard;  // route index; kYard while in the yard, kHomeIndex once home
  std::int8_t partner = -1;      // the other pawn of its pair (same seat), or -1
  bool leading = false;          // the leading member of its pair
  std::uint32_t arrival = 0;     // when it arrived on its square; the first arrival leads there

  bool inPair() const { return partner >= 0; }
  bool onBoard() const { return position != kYard; }
  bool home() const { return position == Board::kHomeIndex; }
  bool operator==(const PawnState&) const = default;
};

struct SeatState {
  std::uint8_t colour = 0;  // the quarter of the board the seat plays
  std::array<PawnState, kPawnsPerSeat> pawns{};
  bool canEnterHome = false;       // has captured at least once: its home lock is open
  std::uint8_t finishedPawns = 0;  // pawns home
  bool finished = false;           // the seat's game is over: it has a place
  bool left = false;               // the seat left the table before finishing

  bool playing() const { return !finished && !left; }
  bool operator==(const SeatState&) const = default;
};

struct GameState {
  Variant variant = Variant::classic;
  int seatCount = 0;
  Phase phase = Phase::awaitingRoll;
  int turn = 0;                 // seat holding the turn
  int die = 0;                  // the roll waiting to be played; 0 while a roll is awaited
  int sixesInRow = 0;           // sixes rolled in a row in the current turn
  bool extraRoll = false;       // the seat rolls again after the move being played
  std::uint8_t movable = 0;     // bit p: pawn p of the seat holding the turn may move the die
  std::uint32_t turnCount = 0;  // rolls made so far
  std::uint32_t arrivalClock = 0;
  std::array<SeatState, kMaxSeats> seats{};
  std::array<std::uint8_t, Board::kSquares> occupancy{};  // pawns standing on each square
  std::array<std::int8_t, kMaxSeats> finishOrder{};
  int finishCount = 0;

  // A fresh table: every pawn in its yard and firstSeat to roll. Two seats sit opposite each
  // other. Errors on a seat count other than 2 or 4, or a first seat outside the table.
  static Result<GameState> create(Variant variant, int seatCount, int firstSeat);

  const Board& board() const { return Board::instance(); }
  const SeatState& seat(int index) const { return seats[static_cast<std::size_t>(index)]; }
  SeatState& seat(int index) { return seats[static_cast<std::size_t>(index)]; }
  const PawnState& pawn(PawnRef ref) const {
    return seat(ref.seat).pawns[static_cast<std::size_t>(ref.pawn)];
  }
  PawnState& pawn(PawnRef ref) { return seat(ref.seat).pawns[static_cast<std::size_t>(ref.pawn)]; }

  // Master and Quick keep a seat's home stretch locked until it has captured.
  bool homeLocked(int seatIndex) const {
    return variant != Variant::classic && !seat(seatIndex).canEnterHome;
  }
  // The square a seat's route index stands for; index must be on the route.
  SquareId squareOf(int seatIndex, int index) const {
    return board().squareAt(seat(seatIndex).colour, index);
  }
  // The pawns on a square, first arrival first.
  SquarePawns pawnsOn(SquareId square) const;
  // The first pawn to arrive on a square that holds any; only valid when occupancy > 0.
  PawnRef firstOn(SquareId square) const;
  // Seats in finishing order, first place first.
  std::vector<int> finishing() const {
    return {finishOrder.begin(), finishOrder.begin() + finishCount};
  }
  int playingSeats() const;

  // Puts a pawn at a route index (kYard sends it to the yard) and stamps its arrival there, as
  // a fixture or a restored game does; a pair it was in is split. Errors on a seat, pawn or
  // index outside the table, or a placement home that would end the seat's game; then nothing
  // changes.
  Result<void> placePawn(PawnRef ref, int index);
  // Joins two pawns of one seat standing on one square into a pair, the first leading.
  // Errors when they are not two different pawns of one seat on one board square.
  Result<void> joinPair(PawnRef leading, PawnRef other);

  // Moves a pawn to a route index and stamps its arrival there.
  void moveTo(PawnRef ref, int index);
  // Sends a pawn back to its yard; a pair it was in is split.
  void sendToYard(PawnRef ref);
  void splitPair(PawnRef ref);

  // A hash of everything above, the same on every platform and build.
  std::uint64_t hash() const;

  bool operator==(const GameState&) const = default;
};

}  // namespace rules::contest
