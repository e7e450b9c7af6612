/*
 * Keeps one game's rules state and decides which step may come next. give_turn() fixes a holder
 * and a die, roll() and move() accept only that holder in the matching stage, and hand_back()
 * collects a copy from each active seat until the caller gives the next turn. A call that comes
 * out of turn is answered with an error, while leave() can pass the turn on or end the game. The
 * stage_ field ties these together.
 */
#include "server/socket_game/rooms/Referee.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/Log.h"

namespace socket_game {
namespace {

using ludo::Error;

std::size_t at(int seat) { return static_cast<std::size_t>(seat); }

}  // namespace

ludo::Result<Referee> Referee::create(rules::socket::Variant variant, int seats) {
  if (seats != 2 && seats != 4 && seats != 6)
    return Error{fmt::format("an online table has 2, 4 or 6 seats, not {}", seats)};
  auto state = rules::socket::GameState::create(variant, seats, 0);
  if (!state) return Error{state.error()};
  return Referee(std::move(state.value()));
}

// The vectors take their size from state_, which is declared before them and so already holds the
// moved value.
Referee::Referee(rules::socket::GameState state)
    : state_(std::move(state)), active_(at(state_.seatCount), true), copied_(at(state_.seatCount), false) {}

bool Referee::active(int seat) const { return seat >= 0 && seat < state_.seatCount && active_[at(seat)]; }

int Referee::active_count() const {
  return static_cast<int>(std::count(active_.begin(), active_.end(), true));
}

ludo::Result<TurnGiven> Referee::give_turn(DieSource& dice) {
  if (stage_ == TableStage::starting) {
    // The first turn goes to a seat drawn among those still there.
    auto pick = static_cast<int>(dice.uniform(static_cast<std::uint32_t>(active_count())));
    // Counts down over active seats only. With seats 0, 2 and 3 active and a draw of 1, seat 0
    // lowers pick to 0 and seat 2 gets the turn.
    for (int seat = 0; seat < state_.seatCount; ++seat)
      if (active_[at(seat)] && pick-- == 0) state_.turn = seat;
  } else if (stage_ != TableStage::handingBack) {
    return Error{"the current turn has not been played yet"};
  }
  while (!active_[at(state_.turn)]) state_.turn = (state_.turn + 1) % state_.seatCount;
  holder_ = state_.turn;
  die_ = dice.die();
  rolled_ = false;
  turn_move_.reset();
  std::fill(copied_.begin(), copied_.end(), false);
  stage_ = TableStage::awaitingRoll;
  return TurnGiven{holder_, die_};
}

ludo::Result<rules::socket::RollEvents> Referee::roll(int seat, int value) {
  if (stage_ != TableStage::awaitingRoll || seat != holder_)
    return Error{"it is not this seat's turn to roll"};
  if (value != die_) return Error{fmt::format("the die of this turn is {}, not {}", die_, value)};
  auto events = rules::socket::Rules::rollInPlace(state_, value);
  if (!events) return events;
  rolled_ = true;
  // The rules may hand the turn back straight from the roll; then no move is awaited.
  stage_ = events->handedBack ? TableStage::handingBack : TableStage::awaitingMove;
  return events;
}

ludo::Result<rules::socket::MoveEvents> Referee::move(int seat, ClientMove move) {
  if (stage_ != TableStage::awaitingMove || seat != holder_)
    return Error{"this seat has no move to make now"};
  const auto chosen = protocol::socket::TablePositions::resolve_move(state_, seat, move);
  if (!chosen) return Error{chosen.error()};
  auto events = rules::socket::Rules::applyInPlace(state_, *chosen);
  if (!events) return events;
  turn_move_ = TurnMove{seat, move};
  if (events->winner) {
    ranking_ = state_.ranking();
    stage_ = TableStage::over;
  } else {
    stage_ = TableStage::handingBack;
  }
  return events;
}

ludo::Result<bool> Referee::hand_back(int seat, int reported_die) {
  if (stage_ != TableStage::starting && stage_ != TableStage::handingBack)
    return Error{"no hand-back is due"};
  if (!active(seat)) return Error{"that seat has left the table"};
  // A report of 6 is expected exactly when the rules keep the turn with the holder; a mismatch is
  // only logged, and the copy still counts.
  if (stage_ == TableStage::handingBack && (reported_die == 6) != (state_.turn == holder_))
    ludo::logf("seat {} reports die {} at the hand-back, but the rules {} the turn with seat {}", seat,
               reported_die, state_.turn == holder_ ? "keep" : "do not keep", holder_);
  copied_[at(seat)] = true;
  return copies_complete();
}

bool Referee::copied(int seat) const { return seat >= 0 && seat < state_.seatCount && copied_[at(seat)]; }

bool Referee::copies_complete() const {
  if (stage_ != TableStage::starting && stage_ != TableStage::handingBack) return false;
  for (int seat = 0; seat < state_.seatCount; ++seat)
    if (active_[at(seat)] && !copied_[at(seat)]) return false;
  return true;
}

Referee::AfterLeave Referee::leave(int seat) {
  if (!active(seat) || stage_ == TableStage::over) return AfterLeave::nothing;
  active_[at(seat)] = false;
  gone_order_.push_back(seat);
  if (active_count() <= 1) {
    end_by_departures();
    return AfterLeave::ended;
  }
  const bool holding = stage_ == TableStage::awaitingRoll || stage_ == TableStage::awaitingMove;
  if (holding && seat == holder_) {
    // The turn is given up unplayed: the next seat after the holder plays.
    state_.phase = rules::socket::Phase::awaitingRoll;
    state_.die = 0;
    state_.movable = 0;
    // The turn is left on the departed holder; give_turn() then steps past it to the next active
    // seat.
    state_.turn = holder_;
    stage_ = TableStage::handingBack;
    return AfterLeave::giveTurn;
  }
  const bool waiting = stage_ == TableStage::starting || stage_ == TableStage::handingBack;
  return waiting && copies_complete() ? AfterLeave::giveTurn : AfterLeave::nothing;
}

void Referee::end_by_departures() {
  // If seats 2, 0 and 3 of four leave in that order, the ranking becomes 1, 3, 0, 2.
  ranking_.clear();
  for (int seat = 0; seat < state_.seatCount; ++seat)
    if (active_[at(seat)]) ranking_.push_back(seat);
  ranking_.insert(ranking_.end(), gone_order_.rbegin(), gone_order_.rend());
  stage_ = TableStage::over;
}

std::vector<int> Referee::ranking() const { return ranking_; }

std::optional<int> Referee::winner() const {
  if (ranking_.empty() || !active_[at(ranking_.front())]) return std::nullopt;
  return ranking_.front();
}

}  // namespace socket_game
