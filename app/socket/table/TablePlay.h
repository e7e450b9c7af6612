#pragma once
// The one owner of a table's play on a device: the rules state, the turn being shown and the
// die being played. Only here are the rules' steps applied: the controllers ask for a roll or a
// move, animate what comes back as events, and keep no copy of the die or the step count. The
// dice come from the source given: drawn on the device in a local game, the server's online,
// where the server also names every turn and may put the whole table back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Result.h"
#include "protocol/socket/TablePositions.h"
#include "rules/socket/Rules.h"

namespace offlineplay {

class TableDice;

enum class MoveOrigin : std::uint8_t {
  thisDevice,     // a tap or this device's own choice
  anotherDevice,  // announced by another device and relayed by the server
};

// A move as the table shows it.
struct PlayedMove {
  rules::socket::MoveEvents events;
  MoveOrigin origin = MoveOrigin::thisDevice;
  protocol::socket::ClientMove named;  // how it is announced, named before it was played
};

// What the controllers animate, in the order it happens.
class TablePlayListener {
 public:
  // The seat's turn starts: it may roll.
  virtual void OnTurn(int seat) = 0;
  // The seat holding the turn has rolled.
  virtual void OnRoll(const rules::socket::RollEvents& events) = 0;
  // A move was applied, this device's own or another's.
  virtual void OnMove(const PlayedMove& move) = 0;
  // Online: the turn has been played here and the server gives the next; `reportedDie` is 6
  // when the rules keep the turn with its seat, else the roll (0 when the table starts).
  virtual void OnHandBack(int reportedDie) = 0;
  // The turn being shown ends unplayed: the server's table replaces it.
  virtual void OnTurnDropped() = 0;
  // Every pawn is to stand where the state says, at once, with no move in flight.
  virtual void OnBoardPlaced() = 0;

 protected:
  ~TablePlayListener() = default;
};

class TablePlay {
 public:
  using Log = std::function<void(const std::string&)>;

  // `fromServer`: the server gives every turn. `dice` and `listener` must outlive the play;
  // `log` hears what the server got out of step with.
  TablePlay(TableDice& dice, bool fromServer, TablePlayListener& listener, Log log);

  // Lays the game out, every pawn in its yard, and gives the first turn: to the seat the dice
  // name, or online by asking the server (a hand-back of die 0). An error on a seat count
  // outside 2-6 or a table that has started already.
  ludo::Result<void> Start(rules::socket::Variant variant, int seatCount);

  bool started() const { return state_.layout != nullptr; }
  bool over() const { return started() && state_.phase == rules::socket::Phase::over; }
  const rules::socket::GameState& state() const { return state_; }
  // The seat whose turn is being shown; -1 before the first.
  int turn() const { return turn_; }
  // The roll being played: 0 until the turn's die is rolled and again once it is handed back.
  int die() const { return die_; }
  bool rolled() const { return die_ != 0; }
  // A turn has been given and not handed back yet (online the server gives each).
  bool turnOpen() const { return open_; }

  // What the rules open to the seat holding the turn; nothing while no roll awaits its move.
  rules::socket::MoveList LegalMoves() const;
  std::optional<rules::socket::Move> SquareMove(rules::socket::SquareId square) const;
  bool IsMovePossible(int seat, int pawn) const;
  // The move a seat makes without a tap, and the choice of an automatic seat.
  std::optional<rules::socket::Move> ForcedMove() const;
  std::optional<rules::socket::Move> AutomaticMove() const;
  // The move another device's announcement names for `seat`, or why there is none.
  ludo::Result<rules::socket::Move> AnnouncedMove(int seat, protocol::socket::ClientMove named) const;

  // The seat holding the turn rolls its die. Refused (nothing changes) while no turn is open,
  // once its die is rolled, or when the dice give no face of 1 to 6.
  ludo::Result<void> Roll();
  // The one way a move is made, for this device's own moves and for every other device's.
  // Refused (nothing changes) unless the turn's roll opens it; online, this device moves only
  // its own seat.
  ludo::Result<void> Apply(const rules::socket::Move& move, MoveOrigin origin);
  // The turn has been shown to its end: locally the next seat's turn starts, online the
  // server is asked for it. Does nothing while the turn's die has not been rolled.
  void HandBack();

  // Online: the server gives the turn to `seat`. A seat not at the table is an error.
  ludo::Result<void> FollowServerTurn(int seat);
  // Puts a pawn on its route at an index, as when a game is restored; the last square of the
  // route finishes it. Errors as the rules state does, changing nothing.
  ludo::Result<void> PlacePawn(int seat, int pawn, std::uint32_t index, std::uint32_t extraLaps = 0,
                               bool homeOpen = false);
  // Online: the server's table replaces this one. `position` awaits a roll from the seat
  // holding the turn; at `stage` move the turn's `die` has been rolled there, and is rolled
  // again here. An error, changing nothing, for a position of another table or a die that
  // opens no move where the server waits for one.
  ludo::Result<void> Restore(rules::socket::GameState position, protocol::socket::TurnStage stage, int die);

 private:
  TableDice& dice_;
  const bool fromServer_;
  TablePlayListener& listener_;
  Log log_;
  rules::socket::GameState state_;
  int turn_ = -1;
  int die_ = 0;
  bool open_ = false;
};

}  // namespace offlineplay
