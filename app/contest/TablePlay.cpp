/*
 * Checks each step on the table, applies it to the one state and then tells the listener. Rolls
 * and moves go through Apply, which changes the state in place; Skip and Leave get a new state
 * from the rules and store it. Start has to succeed first, as steps and chat lines are refused
 * until then. A refusal returns an error and the listener is not called.
 */
#include "app/contest/TablePlay.h"

#include <fmt/format.h>

#include "app/contest/TableDice.h"
#include "rules/contest/Bot.h"
#include "rules/contest/Rules.h"

namespace contest {

using rules::contest::GameState;
using rules::contest::Rules;

TablePlay::TablePlay(TableDice& dice, std::uint64_t seed, TablePlayListener& listener)
    : dice_(dice), botRandom_(seed), listener_(listener) {}

ludo::Result<void> TablePlay::Start(rules::contest::Variant variant, int seatCount, int firstSeat) {
  if (started_) return ludo::Error{"the table has started already"};
  auto created = GameState::create(variant, seatCount, firstSeat);
  // A failure leaves state_ and started_ untouched, so Start can be called again.
  if (!created) return created.failure();
  state_ = created.value();
  started_ = true;
  return {};
}

ludo::Result<void> TablePlay::CheckTurn(int seat) const {
  // Tested first because state_ holds no real turn before Start.
  if (!started_) return ludo::Error{"the table has not started"};
  if (seat != state_.turn) return ludo::Error{fmt::format("seat {} does not hold the turn", seat)};
  return {};
}

// A step of the seat holding the turn, in place; announced once applied.
template <class Step, class Announce>
auto TablePlay::Apply(int seat, Step step, Announce announce) -> decltype(step()) {
  if (auto turn = CheckTurn(seat); !turn) return turn.failure();
  auto applied = step();
  // The listener runs after the step, so state() already shows the result when it is called. A
  // refused step is returned without an announcement.
  if (applied) announce(applied.value());
  return applied;
}

ludo::Result<rules::contest::RollEvents> TablePlay::Roll(int seat, int value, Origin origin) {
  return Apply(seat, [&] { return Rules::rollInPlace(state_, value); },
               [&](const rules::contest::RollEvents& events) { listener_.OnRolled(events, origin); });
}

ludo::Result<rules::contest::RollEvents> TablePlay::RollDrawn(int seat) {
  // Checked before the draw so that a call out of turn takes no face from the dice. Roll checks
  // again, as it is also called directly.
  if (auto turn = CheckTurn(seat); !turn) return turn.failure();
  return Roll(seat, dice_.draw(), Origin::thisDevice);
}

ludo::Result<rules::contest::RollEvents> TablePlay::RollBot() {
  if (!started_) return ludo::Error{"the table has not started"};
  // The seat is read from state_.turn, so the turn check in Roll passes; the rules can still
  // refuse the step.
  return Roll(state_.turn, rules::contest::Bot::roll(state_, botRandom_), Origin::thisDevice);
}

int TablePlay::ChooseBotPawn() { return started_ ? rules::contest::Bot::choose(state_, botRandom_) : -1; }

ludo::Result<rules::contest::MoveEvents> TablePlay::Move(int seat, int pawn, Origin origin) {
  return Apply(seat, [&] { return Rules::moveInPlace(state_, pawn); },
               [&](const rules::contest::MoveEvents& events) { listener_.OnMoved(events, origin); });
}

ludo::Result<rules::contest::SeatEvents> TablePlay::Skip(int seat) {
  if (auto turn = CheckTurn(seat); !turn) return turn.failure();
  auto skipped = Rules::skip(state_);
  if (!skipped) return skipped.failure();
  // The rules return the new state along with the events. It is stored before the listener is
  // called, so that the listener does not read the state from before the skip.
  state_ = skipped.value().state;
  listener_.OnSkipped(skipped.value().events);
  return skipped.value().events;
}

ludo::Result<rules::contest::SeatEvents> TablePlay::Leave(int seat) {
  if (!started_) return ludo::Error{"the table has not started"};
  // There is no turn check here, unlike in Skip, because a seat can leave while another holds the
  // turn.
  auto left = Rules::leave(state_, seat);
  if (!left) return left.failure();
  state_ = left.value().state;
  listener_.OnLeft(left.value().events);
  return left.value().events;
}

ludo::Result<void> TablePlay::Chat(const ChatLine& line) {
  if (!started_) return ludo::Error{"the table has not started"};
  if (line.seat < 0 || line.seat >= state_.seatCount) return ludo::Error{fmt::format("no seat {} at the table", line.seat)};
  // The sign of emoji decides the kind of line: below 0 it is a phrase and needs text, from 0 up
  // it is a picture and must have none.
  const bool phrase = line.emoji < 0;
  if (phrase && line.phrase.empty()) return ludo::Error{"an empty chat line"};
  if (!phrase && !line.phrase.empty()) return ludo::Error{"a chat line is a phrase or an emoji, not both"};
  // A chat line changes nothing in state_; it is only passed on.
  listener_.OnChat(line);
  return {};
}

}  // namespace contest
