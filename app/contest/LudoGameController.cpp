/*
 * Turns the rolls and moves announced by the table's play into timed animation and sound, and
 * decides when the turn is handed on. A roll goes from a tap, the clock or a bot's delay into the
 * play, comes back through OnRolled, is shown, and leads to a pawn choice; a move comes back
 * through OnMoved, slides the pawns and then leads to another roll, the end of the turn or the end
 * of the game. The waiting is done in sequences that remember the turn number they began with and
 * stop once TurnStarts has raised it. StartTable must have succeeded before the turn and roll
 * methods are used.
 */
#include "app/contest/LudoGameController.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/contest/GameGUIController.h"
#include "app/contest/BoardView.h"
#include "app/contest/GameDiceController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoPathObjectController.h"
#include "app/contest/LudoPawnController.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "rules/contest/Movement.h"

namespace contest {

using rules::contest::MoveEvents;
using rules::contest::RollEvents;

LudoGameController* LudoGameController::Instance() {
  return engine::App::current().instances().get<LudoGameController>();
}

void LudoGameController::awake() {
  app().instances().set(this);
  sound_ = node().get_component<ui::AudioSource>();
}

void LudoGameController::PlaySound(const char* clip) {
  // Without an audio source on the node the table plays silently.
  if (sound_ != nullptr) sound_->play_one_shot(clip);
}

void LudoGameController::on_destroy() { app().instances().clear_if(this); }

// Dereferences the registered instance without a test, so the table's GameGUIController must exist
// before any method here that calls Gui().
GameGUIController& LudoGameController::Gui() const { return *GameGUIController::Instance(); }

// Builds the new play aside and takes it over once Start has succeeded, so a refused start leaves
// the earlier play in place. FindBoard needs play_ for the number of seats, and LayOutPawns needs
// the pawns FindBoard has found, which fixes the order of the last steps. Dice given through
// SetDice beforehand are kept.
ludo::Result<void> LudoGameController::StartTable(rules::contest::Variant variant, int seats, int firstSeat,
                                                  std::uint64_t seed) {
  if (!dice_) dice_ = std::make_unique<DrawnDice>(app().random());
  auto play = std::make_unique<TablePlay>(*dice_, seed, *this);
  if (auto started = play->Start(variant, seats, firstSeat); !started) return started;
  play_ = std::move(play);
  FindBoard();
  LayOutPawns();
  return {};
}

// Finds squares and pawns by node name, such as "Square0" or "Seat1Pawn2". A node that is not
// found leaves its square entry null, and pawns are looked up just for the seats in play, so users
// of both tables test for null.
void LudoGameController::FindBoard() {
  squares_.assign(rules::contest::Board::kSquares, nullptr);
  for (int id = 0; id < rules::contest::Board::kSquares; ++id)
    if (engine::Node* square = app().find_anywhere(fmt::format("Square{}", id)))
      squares_[static_cast<std::size_t>(id)] = square->get_component<LudoPathObjectController>();
  for (int s = 0; s < play_->state().seatCount; ++s)
    for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p)
      if (engine::Node* pawn = app().find_anywhere(fmt::format("Seat{}Pawn{}", s, p)))
        pawns_[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)] = pawn->get_component<LudoPawnController>();
}

// The indices are not checked: seat and pawn must lie within the array. The result may be null
// when the scene has no such pawn.
LudoPawnController* LudoGameController::Pawn(rules::contest::PawnRef pawn) const {
  return pawns_[static_cast<std::size_t>(pawn.seat)][static_cast<std::size_t>(pawn.pawn)];
}

void LudoGameController::Unhighlight() {
  highlighted_ = 0;
  for (const auto& seat : pawns_)
    for (LudoPawnController* pawn : seat)
      if (pawn != nullptr) pawn->Highlight(false);
}

// Redraws the pawns from the rules state, so it can be called again whenever the display may have
// fallen behind. Caps and yard places come first, then the squares arrange their pawns, and the
// depth of pairs is settled last, on top of that arrangement.
void LudoGameController::LayOutPawns() {
  const rules::contest::GameState& state = play_->state();
  for (int s = 0; s < state.seatCount; ++s) {
    for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p) {
      LudoPawnController* pawn = Pawn({s, p});
      if (pawn == nullptr) continue;
      const rules::contest::PawnState& at = state.pawn({s, p});
      // Both members stand on one square: the leading one, drawn on top, carries the pair cap.
      pawn->ShowPair(at.inPair() && at.leading);
      // A pawn still sliding is left alone, since placing it now would cut its animation short.
      if (!at.onBoard() && !pawn->busy()) pawn->Place(pawn->initPosition, 1);
    }
    if (engine::Node* lock = app().find_anywhere(fmt::format("HomeLock{}", s))) lock->set_active(state.homeLocked(s));
  }
  const auto pawnOf = [this](rules::contest::PawnRef ref) { return Pawn(ref); };
  const int local = Gui().myIndex;
  for (LudoPathObjectController* square : squares_)
    if (square != nullptr) square->RepositionPawns(state, local, pawnOf);
  // A pair shows as its leading pawn with the pair cap, drawn over its partner.
  for (int s = 0; s < state.seatCount; ++s)
    for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p) {
      const rules::contest::PawnState& at = state.pawn({s, p});
      LudoPawnController* leading = Pawn({s, p});
      LudoPawnController* partner = at.inPair() ? Pawn({s, at.partner}) : nullptr;
      if (at.leading && leading != nullptr && partner != nullptr)
        leading->node().set_depth(std::max(leading->node().depth(), partner->node().depth() + 1));
    }
}

bool LudoGameController::CurrentIsBot() const { return Gui().CurrentPlayer().isBot; }

bool LudoGameController::CurrentIsLocal() const {
  GameGUIController& gui = Gui();
  // Both tests are needed: on a table of bots only, the seat at myIndex may itself be a bot, and
  // it must not be played by taps.
  return !gui.CurrentPlayer().isBot && gui.currentPlayerIndex == gui.myIndex;
}

double LudoGameController::NextBotDelay() { return GameManager::Instance()->botDelays.next(botCounter); }

// Raising the number is what cancels earlier sequences: one that started with 7 finds 8 after its
// wait and returns without rolling, moving or ending the new turn. The display flags are cleared
// here because a cancelled sequence may no longer do it.
void LudoGameController::TurnStarts() {
  ++turnToken_;
  rollShown_ = false;
  moving_ = false;
  Unhighlight();
}

// diceShot is cleared at the start of a turn so that a move made in an earlier one does not count
// for this one.
void LudoGameController::setMyTurn() { GameManager::Instance()->diceShot = false; }

void LudoGameController::setOpponentTurn() {
  GameManager::Instance()->diceShot = false;
  Unhighlight();
}

void LudoGameController::BotTurn() { start_sequence(RollDiceWithDelay(NextBotDelay())); }

// The turn may change during the delay, so the number is compared before the timers are paused or
// the dice rolled; otherwise a late bot would roll in another seat's turn.
engine::Sequence LudoGameController::RollDiceWithDelay(double delay) {
  const unsigned turn = turnToken_;
  co_await engine::wait(delay);
  if (turn != turnToken_) co_return;
  Gui().PauseTimers();
  app().log("Roll Dice bot");
  if (auto rolled = play_->RollBot(); rolled) app().log(fmt::format("Number decided by random : {}", rolled.value().value));
}

ludo::Result<void> LudoGameController::RollDice() { return RollLocal(false); }

ludo::Result<void> LudoGameController::AutoDiceRollCustom() { return RollLocal(true); }

// Refuses a roll outside the local turn or while an earlier roll is still awaiting its move. The
// room hears of the roll after the play has accepted it, so a refused roll is never sent. The
// automatic roll passes a fixed six; the other draws its face from the table's dice.
ludo::Result<void> LudoGameController::RollLocal(bool automatic) {
  if (!CurrentIsLocal() || rollShown_) return ludo::Error{"the local player may not roll now"};
  // A step the other devices would never hear of would split the table.
  if (const TableRoom* room = TableRoom::Instance(); room != nullptr && !room->Reachable())
    return ludo::Error{"the table's room is out of reach"};
  Gui().PauseTimers();
  app().log("Roll Dice");
  const int seat = Gui().myIndex;
  auto rolled = automatic ? play_->Roll(seat, 6, Origin::thisDevice) : play_->RollDrawn(seat);
  if (!rolled) return rolled.failure();
  if (TableRoom* room = TableRoom::Instance()) room->SendRoll(seat, rolled.value().value);
  app().log(fmt::format("Value: {}", rolled.value().value));
  return {};
}

// rollShown_ is set before the animation starts, which blocks a second tap on the dice while the
// first roll is being shown.
void LudoGameController::OnRolled(const RollEvents& events, Origin origin) {
  rollShown_ = true;
  if (GameDiceController* dice = Gui().CurrentPlayer().dice) dice->RollDiceStart(events.value);
  start_sequence(ShowRoll(events, origin));
}

// Takes the events by value because the sequence runs on after OnRolled has returned, when a
// reference to the caller's events could be dangling.
engine::Sequence LudoGameController::ShowRoll(RollEvents events, Origin origin) {
  const unsigned turn = turnToken_;
  co_await engine::wait(kRollShowSeconds);
  if (turn != turnToken_) co_return;
  app().log("Set dice value called");
  if (GameDiceController* dice = Gui().CurrentPlayer().dice) dice->SetDiceValue();
  Gui().restartTimer();
  HighlightPawnsToMove(events, origin);
}

// Picks what follows a shown roll, in order: a third six or a roll without a move ends the turn, a
// roll from another device waits for that device's move, a forced pawn moves at once or after a
// bot's delay, a bot chooses, and what remains is the local player's choice by tap.
void LudoGameController::HighlightPawnsToMove(const RollEvents& events, Origin origin) {
  if (events.thirdSix) {
    start_sequence(sendFinishTurnWithDelay());
    return;
  }
  if (events.noMove) {
    app().log("game controller call finish turn");
    Gui().PauseTimers();
    start_sequence(sendFinishTurnWithDelay());
    return;
  }
  // Another device's player moves there; its move arrives the same way as its roll.
  if (origin == Origin::anotherDevice) return;
  const bool bot = CurrentIsBot();
  if (events.forcedPawn) {
    const int pawn = *events.forcedPawn;
    // Two movable pawns with one forced choice are a pair. A bot then waits its usual delay, while
    // a single forced pawn moves with a delay of 0, which movePawn treats as no wait at all.
    const bool pair = rules::contest::pawnCount(events.movable) == 2;
    if (bot) {
      start_sequence(movePawn(pawn, pair ? NextBotDelay() : 0));
    } else {
      (void)MakeMove(pawn);
    }
    return;
  }
  if (bot) {
    start_sequence(movePawn(play_->ChooseBotPawn(), NextBotDelay()));
    return;
  }
  // One bit per pawn: a movable value of binary 0101 highlights pawns 0 and 2.
  highlighted_ = events.movable;
  for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p)
    if (LudoPawnController* pawn = Pawn({events.seat, p}); pawn != nullptr && (highlighted_ >> p & 1) != 0) pawn->Highlight(true);
}

engine::Sequence LudoGameController::movePawn(int pawn, double delay) {
  const unsigned turn = turnToken_;
  if (delay > 0) co_await engine::wait(delay);
  if (turn != turnToken_) co_return;
  // Marks the move as not made by the local player, so OnMoved leaves diceShot alone; ShowMove
  // carries the turn on because the current seat is a bot.
  myMove_ = false;
  (void)play_->Move(Gui().currentPlayerIndex, pawn, Origin::thisDevice);
}

// Plays the local player's pawn and tells the room. Reachability is tested before the play
// changes, and the move is sent after the play has accepted it, so a refused move reaches no other
// device.
ludo::Result<void> LudoGameController::MakeMove(int pawn) {
  if (!CurrentIsLocal()) return ludo::Error{"not the local player's turn"};
  if (const TableRoom* room = TableRoom::Instance(); room != nullptr && !room->Reachable())
    return ludo::Error{"the table's room is out of reach"};
  GameManager& session = *GameManager::Instance();
  EventCounter& counter = session.eventCounter;
  if (counter.myID.empty()) counter.myID = session.UserID;
  // Set before Move because OnMoved reads it to decide whether diceShot is raised; a refused move
  // takes it back below.
  myMove_ = true;
  // The die is read before the move, so the steps sent to the room are those of the roll being
  // used, whatever the play does to the die afterwards.
  const int steps = play_->state().die;
  auto moved = play_->Move(Gui().myIndex, pawn, Origin::thisDevice);
  if (!moved) {
    myMove_ = false;
    return moved.failure();
  }
  if (TableRoom* room = TableRoom::Instance()) room->SendMove(Gui().myIndex, pawn, steps);
  counter.myPawnMoved = true;
  counter.MyIndexInPlayerArray = Gui().currentPlayerIndex;
  return {};
}

void LudoGameController::OnMoved(const MoveEvents& events, Origin origin) {
  if (origin == Origin::thisDevice && myMove_) GameManager::Instance()->diceShot = true;
  Gui().PauseTimers();
  Unhighlight();
  // The roll is used up, so a further roll in the same turn becomes possible.
  rollShown_ = false;
  moving_ = true;
  ShowPawnsMove(events);
  start_sequence(ShowMove(events, origin));
}

// Starts the slides. Points are turned by the local seat's colour, so the walk matches the board
// as this player sees it. A partner walks the same points as the moving pawn, and pawns leaving
// the yard go straight to the point at index 0.
void LudoGameController::ShowPawnsMove(const MoveEvents& events) {
  const int turns = BoardView::TurnsFor(play_->state().seat(Gui().myIndex).colour);
  const int colour = play_->state().seat(events.pawn.seat).colour;
  const rules::contest::Board& board = rules::contest::Board::instance();
  const auto pointAt = [&](int index) { return BoardView::ToScreen(board.squares[board.squareAt(colour, index)].position, turns); };
  PlaySound(events.from == rules::contest::kYard ? "token_start" : "token_walk");
  for (const auto& mover : {events.partner, std::optional<rules::contest::PawnRef>{events.pawn}}) {
    if (!mover) continue;
    LudoPawnController* pawn = Pawn(*mover);
    if (pawn == nullptr) continue;
    if (events.from == rules::contest::kYard) {
      pawn->GoToStartPosition(pointAt(0));
      continue;
    }
    std::vector<engine::Vec2> points;
    // The starting square is left out and the target included: from 5 to 8 gives the points at 6,
    // 7 and 8.
    for (int index = events.from + 1; index <= events.to; ++index) points.push_back(pointAt(index));
    pawn->MoveBySteps(std::move(points));
  }
}

// Waits out the slide, then shows its results and decides how the turn continues. A move from 10
// to 14 waits four times kSinglePathSpeed, and then until the pawns have really stopped.
engine::Sequence LudoGameController::ShowMove(MoveEvents events, Origin origin) {
  const unsigned turn = turnToken_;
  const int squares = events.from == rules::contest::kYard ? 0 : events.to - events.from;
  co_await engine::wait(squares == 0 ? LudoPawnController::kMoveToStartPositionSpeed
                                     : LudoPawnController::kSinglePathSpeed * squares);
  co_await engine::until([this, &events] { return !Sliding(events); });
  if (turn != turnToken_) {
    // The turn has moved on, so nothing more is decided here, but the pawns are still put where
    // the state has them.
    LayOutPawns();
    co_return;
  }
  moving_ = false;
  // Captured pawns start back once the mover has arrived, and before LayOutPawns, which arranges
  // the remaining ones.
  for (int k = 0; k < events.capturedCount; ++k)
    if (LudoPawnController* victim = Pawn(events.captured[static_cast<std::size_t>(k)])) victim->GoToInitPosition();
  LayOutPawns();
  if (events.capturedCount > 0) PlaySound("token_cut");
  if (events.joinedWith) app().log("Joint");
  if (events.reachedHome > 0) {
    PlaySound("token_finish");
    app().log("FINISHSSSS");
  }
  // The finished seat is reported before the game's end is checked, so a last finisher is handled
  // first.
  if (events.seatFinished) Gui().FinishedGame(events.pawn.seat);
  if (events.turn.gameOver) {
    Gui().CheckPlayersIfShouldFinishGame();
    co_return;
  }
  // Only the device that decided the move carries the turn on.
  const bool decides = (myMove_ && GameManager::Instance()->diceShot) || CurrentIsBot();
  if (origin == Origin::anotherDevice || !decides) co_return;
  // An extra roll stays within the same turn number: the clock restarts, the dice is enabled for a
  // local player, and a bot begins its next delayed roll.
  if (events.turn.extraRoll) {
    Gui().restartTimer();
    if (GameDiceController* dice = Gui().CurrentPlayer().dice) dice->EnableShot(CurrentIsLocal());
    if (CurrentIsBot()) BotTurn();
    co_return;
  }
  app().log("move finished call finish turn");
  co_await engine::wait(kFinishTurnDelay);
  // Checked again after the pause: if another turn has begun meanwhile, finishing now would end
  // the wrong seat's turn.
  if (turn == turnToken_) Gui().SendFinishTurn();
}

// A pawn missing from the scene counts as standing still, so the wait in ShowMove can end without
// it.
bool LudoGameController::Sliding(const MoveEvents& events) const {
  const LudoPawnController* mover = Pawn(events.pawn);
  const LudoPawnController* partner = events.partner ? Pawn(*events.partner) : nullptr;
  return (mover != nullptr && mover->busy()) || (partner != nullptr && partner->busy());
}

// Leaves the roll visible for a moment before the turn is handed on, and does nothing more if a
// new turn has begun during the wait.
engine::Sequence LudoGameController::sendFinishTurnWithDelay() {
  const unsigned turn = turnToken_;
  rollShown_ = false;
  co_await engine::wait(kFinishTurnDelay);
  if (turn == turnToken_) Gui().SendFinishTurn();
}

void LudoGameController::OnSkipped(const rules::contest::SeatEvents& events) {
  Unhighlight();
  rollShown_ = false;
  Gui().TurnSkipped(events.seat);
}

// The pawns are laid out from the state first, then the table's flow hears that the seat is gone.
void LudoGameController::OnLeft(const rules::contest::SeatEvents& events) {
  LayOutPawns();
  Gui().SeatLeft(events.seat);
}

void LudoGameController::OnChat(const ChatLine& line) {
  Gui().ShowChat(line);
  // A negative emoji number marks a phrase: -1 logs the phrase, 3 logs "3". The line's seat
  // indexes playerObjects unchecked, so it must be a seat of this table.
  app().log(fmt::format("Received message {} from {}", line.emoji < 0 ? line.phrase : std::to_string(line.emoji),
                        Gui().playerObjects[static_cast<std::size_t>(line.seat)].id));
}

}  // namespace contest
