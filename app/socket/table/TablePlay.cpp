/*
 * Runs the turns of a table over the rules state and reports each step to the listener. A turn
 * goes from OnTurn to Roll, to Apply when the roll opens a move, and to HandBack, which starts the
 * next turn locally or, online, closes play until FollowServerTurn opens it. The rules move
 * state_.turn on as soon as a roll or move is applied, while turn_ stays on the seat being shown;
 * HandBack works from the difference. Restore swaps in a whole new position in the middle of this
 * cycle.
 */
#include "app/socket/table/TablePlay.h"

#include <fmt/format.h>

#include "app/socket/table/TableDice.h"
#include "rules/socket/ComputerPlayer.h"

namespace offlineplay {

using ludo::Error;
using rules::socket::Phase;
using protocol::socket::TurnStage;
using rules::socket::Rules;

TablePlay::TablePlay(TableDice& dice, bool fromServer, TablePlayListener& listener, Log log)
    : dice_(dice), fromServer_(fromServer), listener_(listener), log_(std::move(log)) {}

ludo::Result<void> TablePlay::Start(rules::socket::Variant variant, int seatCount) {
  if (started()) return Error{"the table has started already"};
  if (seatCount < 2 || seatCount > rules::socket::kMaxSeats)
    return Error{fmt::format("a table has 2 to 6 seats, not {}", seatCount)};
  auto created = rules::socket::GameState::create(variant, seatCount, dice_.firstSeat(seatCount));
  if (!created) return Error{created.error()};
  state_ = std::move(created).value();
  turn_ = state_.turn;
  die_ = 0;
  // Online the first seat is provisional: Roll is refused until FollowServerTurn names a seat, and
  // the hand-back of 0 below asks for that.
  open_ = !fromServer_;
  if (fromServer_) {
    listener_.OnHandBack(0);
  } else {
    listener_.OnTurn(turn_);
  }
  return {};
}

rules::socket::MoveList TablePlay::LegalMoves() const { return Rules::legalMoves(state_); }

std::optional<rules::socket::Move> TablePlay::SquareMove(rules::socket::SquareId square) const {
  return Rules::squareMove(state_, square);
}

bool TablePlay::IsMovePossible(int seat, int pawn) const { return Rules::isMovePossible(state_, seat, pawn); }

std::optional<rules::socket::Move> TablePlay::ForcedMove() const {
  return rules::socket::ComputerPlayer::forcedMove(state_);
}

std::optional<rules::socket::Move> TablePlay::AutomaticMove() const {
  return rules::socket::ComputerPlayer::choose(state_);
}

ludo::Result<rules::socket::Move> TablePlay::AnnouncedMove(int seat, protocol::socket::ClientMove named) const {
  return protocol::socket::TablePositions::resolve_move(state_, seat, named);
}

ludo::Result<void> TablePlay::Roll() {
  if (!open_) return Error{"no turn has been given"};
  if (die_ != 0) return Error{"this turn's die has been rolled"};
  if (state_.phase != Phase::awaitingRoll || state_.turn != turn_)
    return Error{fmt::format("the rules await no roll from seat {}", turn_)};
  // Drawn only after the checks, so a refused call uses up no die. The seat's block goes in by
  // reference, so the draw can keep its count there.
  const rules::socket::DieDraw draw = dice_.draw(state_.seat(turn_).dice);
  auto rolled = Rules::rollInPlace(state_, draw.value);
  if (!rolled) return Error{rolled.error()};
  // rollInPlace is given only the face, so what the draw knows about the block of three is added
  // to the events here.
  rolled->tripleSixReplaced = draw.tripleSixReplaced;
  rolled->blockClosedOnSix = draw.blockClosedOnSix;
  die_ = rolled->value;
  listener_.OnRoll(rolled.value());
  return {};
}

ludo::Result<void> TablePlay::Apply(const rules::socket::Move& move, MoveOrigin origin) {
  if (!open_ || die_ == 0) return Error{"no roll is being played"};
  if (move.seat != turn_) return Error{fmt::format("seat {} does not hold the turn", int{move.seat})};
  // Online, seat 0 is this device's own; moves of the other seats have to come in as
  // anotherDevice.
  if (fromServer_ && origin == MoveOrigin::thisDevice && move.seat != 0)
    return Error{"another device plays that seat"};
  // Named first, because the name is worked out from the state and applyInPlace changes it.
  const protocol::socket::ClientMove named = protocol::socket::TablePositions::name_move(state_, move);
  auto applied = Rules::applyInPlace(state_, move);
  if (!applied) return Error{applied.error()};
  listener_.OnMove({applied.value(), origin, named});
  return {};
}

void TablePlay::HandBack() {
  if (!open_ || over() || die_ == 0) return;
  // The rules handed the turn on when the roll or the move was applied.
  const int reported = state_.turn == turn_ ? 6 : die_;
  die_ = 0;
  if (fromServer_) {
    open_ = false;
    listener_.OnHandBack(reported);
    return;
  }
  turn_ = state_.turn;
  listener_.OnTurn(turn_);
}

ludo::Result<void> TablePlay::FollowServerTurn(int seat) {
  if (!started() || over()) return Error{"no game is running here"};
  if (seat < 0 || seat >= state_.seatCount) return Error{fmt::format("seat {} is not at the table", seat)};
  // Another seat than the rules' is normal (a departed member is skipped); a move still open is not.
  if (state_.phase != Phase::awaitingRoll)
    log_(fmt::format("the server gives the turn to seat {} while seat {} has a move open", seat, state_.turn));
  // Only the turn's fields are overwritten; the pawns stay where they are. Clearing die and
  // movable drops a move left open, so the seat starts with a fresh roll.
  state_.turn = seat;
  state_.phase = Phase::awaitingRoll;
  state_.die = 0;
  state_.movable = 0;
  turn_ = seat;
  die_ = 0;
  open_ = true;
  listener_.OnTurn(seat);
  return {};
}

ludo::Result<void> TablePlay::PlacePawn(int seat, int pawn, std::uint32_t index, std::uint32_t extraLaps,
                                        bool homeOpen) {
  if (!started()) return Error{"the table has not started"};
  auto placed = state_.placePawn(seat, pawn, index, extraLaps, homeOpen);
  if (!placed) return placed;
  listener_.OnBoardPlaced();
  return {};
}

ludo::Result<void> TablePlay::Restore(rules::socket::GameState position, protocol::socket::TurnStage stage, int die) {
  if (!started()) return Error{"the table has not started"};
  if (position.variant != state_.variant || position.seatCount != state_.seatCount)
    return Error{"the position is of another table"};
  // The roll is tried on the by-value position, so an error returns before state_ is touched.
  std::optional<rules::socket::RollEvents> roll;
  if (stage == TurnStage::move) {
    // The server's roll, played again on its position: it opens the same moves there.
    auto rolled = Rules::rollInPlace(position, die);
    if (!rolled) return Error{rolled.error()};
    if (rolled->handedBack) return Error{fmt::format("a die of {} opens no move there", die)};
    roll = rolled.value();
  }
  // Read before the state is replaced: the hand-back case compares it with the server's seat, as
  // HandBack does.
  const int shown = turn_;
  state_ = std::move(position);
  die_ = 0;
  open_ = stage == TurnStage::roll || stage == TurnStage::move;
  listener_.OnTurnDropped();
  listener_.OnBoardPlaced();
  switch (stage) {
    case TurnStage::starting:
      break;
    case TurnStage::roll:
      turn_ = state_.turn;
      listener_.OnTurn(turn_);
      break;
    case TurnStage::move:
      turn_ = state_.turn;
      listener_.OnTurn(turn_);
      // Set after OnTurn, so the listener sees the turn start with die 0 and then the roll, as in
      // ordinary play. The dice source is not asked again.
      die_ = roll->value;
      listener_.OnRoll(*roll);
      break;
    case TurnStage::handBack:
      listener_.OnHandBack(state_.turn == shown ? 6 : die);
      break;
  }
  return {};
}

}  // namespace offlineplay
