#pragma once
// The one owner of a contest table's play on a device: the rules state and the generator the
// bots draw from. Only here are the rules' steps applied. Every effect a player, a bot, the turn
// clock or a room event can have on the table has one entry point here: a roll, a move, a
// skipped turn, a seat leaving, a chat line. The controllers animate what comes back and keep no
// copy of the state.

#include <cstdint>
#include <string>

#include "common/Random.h"
#include "common/Result.h"
#include "rules/contest/Events.h"

namespace contest {

class TableDice;

enum class Origin : std::uint8_t {
  thisDevice,     // the local player's tap, its clock, or a bot played here
  anotherDevice,  // announced by another device through the room
};

// A quick chat line: a phrase, or an emoji picture by number.
struct ChatLine {
  int seat = 0;
  std::string phrase;  // empty for an emoji
  int emoji = -1;      // the emoji picture's number; -1 for a phrase
};

// What the controllers animate, in the order it happens.
class TablePlayListener {
 public:
  virtual void OnRolled(const rules::contest::RollEvents& events, Origin origin) = 0;
  virtual void OnMoved(const rules::contest::MoveEvents& events, Origin origin) = 0;
  virtual void OnSkipped(const rules::contest::SeatEvents& events) = 0;
  virtual void OnLeft(const rules::contest::SeatEvents& events) = 0;
  virtual void OnChat(const ChatLine& line) = 0;

 protected:
  ~TablePlayListener() = default;
};

class TablePlay {
 public:
  // `dice` gives the local player's rolls; `seed` seeds the bots' generator (the table's seed,
  // the same on every device of the table). Both `dice` and `listener` outlive the play.
  TablePlay(TableDice& dice, std::uint64_t seed, TablePlayListener& listener);

  // Lays every pawn in its yard with firstSeat to roll. Errors on a seat count other than 2 or
  // 4, a first seat outside the table, or a table already started.
  ludo::Result<void> Start(rules::contest::Variant variant, int seatCount, int firstSeat);

  bool started() const { return started_; }
  bool over() const { return started_ && state_.phase == rules::contest::Phase::over; }
  const rules::contest::GameState& state() const { return state_; }

  // The roll of `value` by `seat`: the one way a roll is applied. Refused, changing nothing,
  // unless that seat holds the turn and a roll is awaited, or for a value outside 1-6.
  ludo::Result<rules::contest::RollEvents> Roll(int seat, int value, Origin origin);
  // The local player's roll with a face from the dice.
  ludo::Result<rules::contest::RollEvents> RollDrawn(int seat);
  // A bot's roll for the seat holding the turn, from the table's generator: never a third six.
  ludo::Result<rules::contest::RollEvents> RollBot();
  // The pawn a bot moves for the roll awaiting its move, drawn from the table's generator; -1
  // when no move awaits.
  int ChooseBotPawn();

  // The move of `pawn` by `seat`: the one way a move is applied. Refused, changing nothing,
  // unless that seat holds the turn and the awaited roll lets that pawn move.
  ludo::Result<rules::contest::MoveEvents> Move(int seat, int pawn, Origin origin);
  // The seat holding the turn loses it, as when its clock runs out. Refused when `seat` does not
  // hold it or the game is over.
  ludo::Result<rules::contest::SeatEvents> Skip(int seat);
  // A seat leaves or disconnects: its pawns go back to the yard and it plays no more.
  ludo::Result<rules::contest::SeatEvents> Leave(int seat);
  // A quick chat line from a seat at the table. Refused for a seat outside it, an empty phrase
  // or a negative emoji number.
  ludo::Result<void> Chat(const ChatLine& line);

 private:
  ludo::Result<void> CheckTurn(int seat) const;
  template <class Step, class Announce>
  auto Apply(int seat, Step step, Announce announce) -> decltype(step());

  TableDice& dice_;
  ludo::Random botRandom_;
  TablePlayListener& listener_;
  rules::contest::GameState state_;
  bool started_ = false;
};

}  // namespace contest
