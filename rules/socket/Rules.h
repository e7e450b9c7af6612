#pragma once
// The steps of a game as pure functions: roll a die for the seat holding the turn, list what
// it may move, apply one move and hand the turn on. Bad input gives an error and no change.

#include <array>
#include <optional>

#include "rules/socket/GameState.h"
#include "common/Random.h"

namespace rules::socket {

using ludo::Random;

enum class MoveKind : std::uint8_t { leaveYard, walk };

struct Move {
  // Small enough to travel in one register.
  std::int8_t seat = 0;
  std::int8_t pawn = 0;
  MoveKind kind = MoveKind::walk;

  constexpr Move() = default;
  // Indices that do not fit become -1, which every step refuses, instead of wrapping round.
  constexpr Move(int seatIndex, int pawnIndex, MoveKind moveKind)
      : seat(narrow(seatIndex)), pawn(narrow(pawnIndex)), kind(moveKind) {}
  bool operator==(const Move&) const = default;

 private:
  static constexpr std::int8_t narrow(int index) {
    return index < 0 || index > 127 ? std::int8_t{-1} : static_cast<std::int8_t>(index);
  }
};

// The moves open to one roll: at most every yard pawn and one pawn per occupied square.
class MoveList {
 public:
  static constexpr int kCapacity = 2 * kPawnsPerSeat;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Move& operator[](int i) const { return moves_[static_cast<std::size_t>(i)]; }
  const Move* begin() const { return moves_.data(); }
  const Move* end() const { return moves_.data() + count_; }
  bool contains(const Move& move) const {
    for (const Move& m : *this)
      if (m == move) return true;
    return false;
  }
  void push(const Move& move) {
    if (count_ < kCapacity) moves_[static_cast<std::size_t>(count_++)] = move;
  }

 private:
  std::array<Move, kCapacity> moves_{};
  int count_ = 0;
};

struct RollEvents {
  int seat = 0;
  int value = 0;
  bool tripleSixReplaced = false;
  bool handedBack = false; // nothing could move: the turn went on (a six keeps it)
  bool blockClosedOnSix = false;  // a local roll closed its block of three with a six
};

struct PawnRef {
  int seat = 0;
  int pawn = 0;
  bool operator==(const PawnRef&) const = default;
};

struct ArrowJump {
  SquareId from = 0;
  SquareId to = 0;
  int steps = 0;
};

// Aligned so its size is whole 16-byte words: copying it into a Result then needs no
// overlapping stores, which the processor cannot forward to the loads right after.
struct alignas(16) MoveEvents {
  Move move;
  std::uint32_t fromIndex = 0;  // route index before the move (0 for a pawn leaving the yard)
  std::uint32_t toIndex = 0;    // route index after the move, arrow included
  SquareId landedOn = 0;
  std::optional<ArrowJump> arrow;
  bool onStar = false;          // landed on a star square: nothing captured
  bool captureMarkSet = false;  // landed on a square holding one pawn
  std::optional<PawnRef> captured;
  bool finished = false;        // the pawn reached its final square
  std::optional<int> winner;    // the seat that won with this move
  bool extraTurn = false;       // the same seat rolls again
};

template <class Events>
struct Outcome {
  GameState state;
  Events events;
};

class Rules {
 public:
  // The moves open to the seat holding the turn: yard pawns in yard order on a six, then the
  // board pawns, in the order they left the yard, that a tap on their square moves. Empty
  // unless a roll awaits its move.
  static MoveList legalMoves(const GameState& state);

  // Whether a board pawn can walk the die waiting to be played without passing the end of its
  // route in force (a pawn never bounces back). False for pawns off the board or not at the table.
  static bool isMovePossible(const GameState& state, int seat, int pawn);

  // The move a tap on a square makes: the earliest arrived pawn of the seat holding the turn
  // there whose move is possible; nothing when no pawn of it there can move.
  static std::optional<Move> squareMove(const GameState& state, SquareId square);

  // Plays a roll whose value is given (an online table: the server's die). Quick routes of
  // the seat's board pawns are extended as the roll needs; without a possible move the turn
  // is handed on, else legalMoves lists the choice. Errors when no roll is awaited or the value is outside 1-6.
  static Result<Outcome<RollEvents>> roll(const GameState& state, int value);
  // A local roll: drawn from random and counted in the seat's block of three.
  static Result<Outcome<RollEvents>> roll(const GameState& state, Random& random);

  // Applies one of the legal moves and hands the turn on, or ends the game when it is won.
  // Errors when no move is awaited, it is another seat's turn or the move is not open.
  static Result<Outcome<MoveEvents>> apply(const GameState& state, const Move& move);

  // The same steps changing the state in place, which stays as it was on an error.
  static Result<RollEvents> rollInPlace(GameState& state, int value);
  static Result<RollEvents> rollInPlace(GameState& state, Random& random);
  static Result<MoveEvents> applyInPlace(GameState& state, const Move& move);
};

}  // namespace rules::socket
