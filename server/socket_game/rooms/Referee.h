#pragma once
// The server's own copy of one online table, replayed with the rules core, so that only moves
// the rules allow for the die the server drew reach the other devices, the turn goes where the
// rules say, and the ranking is the server's, not a client's.
//
// Seats. Rules seat s is member s of the room in the order the server lists its members. Every
// device turns that list so that its player is its seat 0 and the others follow in the same
// cyclic order, so member s sits at seat (s - p) mod n on the device of member p: the turn order
// is the same everywhere, and with 2, 4 or 6 seats each device's board is the server's board
// turned by whole panels, which moves no square relative to another (with 3 or 5 seats the
// devices' boards would not agree, so rooms have 2, 4 or 6 seats). Members are named on the wire;
// the room turns a name into its seat.
//
// Pawns. A "startmove" names the pawn's place in the mover's yard list (pawns come back to its
// end when captured); a "pathmove" names a pawn by its place in the mover's board list (the
// order the pawns left the yard), and what moves is what a tap on that pawn's square moves: the
// earliest arrival there that can walk the die. The rules core keeps both lists in that order.
//
// Turns. give_turn() draws a die for the seat the rules name (skipping seats whose members have
// gone); the holder rolls that die and moves; then every device still at the table hands the turn
// back with its own "REQ_TURNUSER", and once all copies are in (or the room's wait runs out) the
// next turn is given, exactly once.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/Result.h"
#include "protocol/socket/TablePositions.h"
#include "rules/socket/Rules.h"
#include "server/socket_game/rooms/DieSource.h"

namespace socket_game {

using protocol::socket::ClientMove;
using protocol::socket::MoveStatus;

enum class TableStage : std::uint8_t {
  starting,      // waiting for every table to be up
  awaitingRoll,  // the holder has its die and must roll it
  awaitingMove,  // rolled; a move is open
  handingBack,   // the turn's play is done; waiting for the devices' hand-back copies
  over,          // won, or every member but one (or all) gone
};

struct TurnGiven {
  int seat = 0;
  int die = 0;
};

// The current turn's move, for a device that reconnects in the middle of it.
struct TurnMove {
  int seat = 0;
  ClientMove move;
};

class Referee {
 public:
  // A table of `seats` seats (2, 4 or 6) playing `variant`, every seat present.
  static ludo::Result<Referee> create(rules::socket::Variant variant, int seats);

  TableStage stage() const { return stage_; }
  // The seat given the current turn and its die (meaningful once a turn was given).
  int holder() const { return holder_; }
  int die() const { return die_; }
  const rules::socket::GameState& state() const { return state_; }
  int seat_count() const { return state_.seatCount; }

  bool active(int seat) const;  // its member has not gone
  int active_count() const;

  // Gives the first turn (stage starting: a uniform draw among the seats still active) or the
  // next one (stage handingBack: the seat the rules name, skipping gone seats), with a fresh
  // die. An error in any other stage.
  ludo::Result<TurnGiven> give_turn(DieSource& dice);

  // The holder rolls. Refused unless it is `seat`'s turn to roll and `value` is the die given.
  ludo::Result<rules::socket::RollEvents> roll(int seat, int value);
  // The holder moves. Refused (nothing changes) unless the move is open for the die rolled.
  ludo::Result<rules::socket::MoveEvents> move(int seat, ClientMove move);

  // One device's hand-back copy (its start copy while starting). True when every active seat
  // has now sent its copy. An error when no hand-back is due: it changes nothing.
  // `reported_die` (6 when the device thinks the holder plays again) is only compared.
  ludo::Result<bool> hand_back(int seat, int reported_die);
  // Whether the seat's copy of the hand-back (or start) now due is in.
  bool copied(int seat) const;
  // Whether every active seat has sent its copy of the hand-back (or start) now due.
  bool copies_complete() const;

  enum class AfterLeave : std::uint8_t {
    nothing,   // the game goes on as it was
    giveTurn,  // the holder left, or the copies are now complete: give the next turn
    ended,     // one seat or none is left: the game is over
  };
  // The seat's member is gone for good (left, or dropped past the reconnect grace).
  AfterLeave leave(int seat);

  // Seats in final order, winner first; empty until over. A game won on the board ranks as the
  // rules do (the winner, then by seat); one ended by departures ranks the seat still there
  // first, then the gone seats, the last to go first.
  std::vector<int> ranking() const;
  // The seat that won, if any (none when every member went).
  std::optional<int> winner() const;
  std::optional<TurnMove> turn_move() const { return turn_move_; }
  bool rolled() const { return rolled_; }

 private:
  explicit Referee(rules::socket::GameState state);
  void end_by_departures();

  rules::socket::GameState state_;
  TableStage stage_ = TableStage::starting;
  int holder_ = 0;
  int die_ = 0;
  bool rolled_ = false;
  std::optional<TurnMove> turn_move_;
  std::vector<bool> active_;
  std::vector<bool> copied_;
  std::vector<int> gone_order_;
  std::vector<int> ranking_;
};

}  // namespace socket_game
