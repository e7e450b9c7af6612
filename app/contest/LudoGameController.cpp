#include "app/contest/LudoGameController.h"

#include <fmt/format.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "rules/contest/Movement.h"

namespace contest {

using rules::contest::MoveEvents;
using rules::contest::RollEvents;

LudoGameController* LudoGameController::Instance() {
  return engine::App::current().instances().get<LudoGameController>();
}

void LudoGameController::awake() { app().instances().set(this); }

void LudoGameController::on_destroy() { app().instances().clear_if(this); }

GameGUIController& LudoGameController::Gui() const { return *GameGUIController::Instance(); }

ludo::Result<void> LudoGameController::StartTable(rules::contest::Variant variant, int seats, int firstSeat,
                                                  std::uint64_t seed) {
  if (!dice_) dice_ = std::make_unique<DrawnDice>(app().random());
  auto play = std::make_unique<TablePlay>(*dice_, seed, *this);
  if (auto started = play->Start(variant, seats, firstSeat); !started) return started;
  play_ = std::move(play);
  return {};
}

bool LudoGameController::CurrentIsBot() const { return Gui().CurrentPlayer().isBot; }

bool LudoGameController::CurrentIsLocal() const {
  GameGUIController& gui = Gui();
  return !gui.CurrentPlayer().isBot && gui.currentPlayerIndex == gui.myIndex;
}

double LudoGameController::NextBotDelay() { return GameManager::Instance()->botDelays.next(botCounter); }

void LudoGameController::setMyTurn() {
  SixStepsCount = 0;
  GameManager::Instance()->diceShot = false;
}

void LudoGameController::setOpponentTurn() {
  SixStepsCount = 0;
  GameManager::Instance()->diceShot = false;
  Unhighlight();
}

void LudoGameController::BotTurn(bool first) {
  if (first) SixStepsCount = 0;
  start_sequence(RollDiceWithDelay(NextBotDelay()));
}

engine::Sequence LudoGameController::RollDiceWithDelay(double delay) {
  co_await engine::wait(delay);
  nextShotPossible = false;
  Gui().PauseTimers();
  app().log("Roll Dice bot");
  if (auto rolled = play_->RollBot(); rolled) app().log(fmt::format("Number decided by random : {}", rolled.value().value));
}

ludo::Result<void> LudoGameController::RollDice() {
  if (!CurrentIsLocal() || rollShown_) return ludo::Error{"the local player may not roll now"};
  nextShotPossible = false;
  Gui().PauseTimers();
  app().log("Roll Dice");
  auto rolled = play_->RollDrawn(Gui().myIndex);
  if (!rolled) return rolled.failure();
  app().log(fmt::format("Value: {}", rolled.value().value));
  return {};
}

ludo::Result<void> LudoGameController::AutoDiceRollCustom() {
  if (!CurrentIsLocal() || rollShown_) return ludo::Error{"the local player may not roll now"};
  nextShotPossible = false;
  Gui().PauseTimers();
  auto rolled = play_->Roll(Gui().myIndex, 6, Origin::thisDevice);
  if (!rolled) return rolled.failure();
  return {};
}

void LudoGameController::OnRolled(const RollEvents& events, Origin origin) {
  steps = events.value;
  rollShown_ = true;
  start_sequence(ShowRoll(events, origin));
}

engine::Sequence LudoGameController::ShowRoll(RollEvents events, Origin origin) {
  co_await engine::wait(kRollShowSeconds);
  app().log("Set dice value called");
  Gui().restartTimer();
  HighlightPawnsToMove(events, origin);
}

void LudoGameController::HighlightPawnsToMove(const RollEvents& events, Origin origin) {
  if (events.value == 6) {
    nextShotPossible = true;
    ++SixStepsCount;
  } else {
    SixStepsCount = 0;
    nextShotPossible = false;
  }
  if (events.thirdSix) {
    nextShotPossible = false;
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
  highlighted_ = events.movable;
}

engine::Sequence LudoGameController::movePawn(int pawn, double delay) {
  if (delay > 0) co_await engine::wait(delay);
  myMove_ = false;
  (void)play_->Move(Gui().currentPlayerIndex, pawn, Origin::thisDevice);
}

ludo::Result<void> LudoGameController::MakeMove(int pawn) {
  if (!CurrentIsLocal()) return ludo::Error{"not the local player's turn"};
  GameManager& session = *GameManager::Instance();
  EventCounter& counter = session.eventCounter;
  if (counter.myID.empty()) counter.myID = session.UserID;
  myMove_ = true;
  auto moved = play_->Move(Gui().myIndex, pawn, Origin::thisDevice);
  if (!moved) {
    myMove_ = false;
    return moved.failure();
  }
  counter.myPawnMoved = true;
  counter.MyIndexInPlayerArray = Gui().currentPlayerIndex;
  return {};
}

void LudoGameController::OnMoved(const MoveEvents& events, Origin origin) {
  if (origin == Origin::thisDevice && myMove_) GameManager::Instance()->diceShot = true;
  Gui().PauseTimers();
  Unhighlight();
  rollShown_ = false;
  moving_ = true;
  start_sequence(ShowMove(events, origin));
}

engine::Sequence LudoGameController::ShowMove(MoveEvents events, Origin origin) {
  const int squares = events.from == rules::contest::kYard ? 0 : events.to - events.from;
  co_await engine::wait(squares == 0 ? kMoveToStartPositionSpeed : kSinglePathSpeed * squares);
  moving_ = false;
  if (events.capturedCount > 0 || events.reachedHome > 0) nextShotPossible = true;
  if (events.seatFinished) Gui().FinishedGame(events.pawn.seat);
  if (events.turn.gameOver) {
    Gui().CheckPlayersIfShouldFinishGame();
    co_return;
  }
  // Only the device that decided the move carries the turn on.
  const bool decides = (myMove_ && GameManager::Instance()->diceShot) || CurrentIsBot();
  if (origin == Origin::anotherDevice || !decides) co_return;
  if (events.turn.extraRoll) {
    Gui().restartTimer();
    if (CurrentIsBot()) BotTurn(false);
    co_return;
  }
  app().log("move finished call finish turn");
  co_await engine::wait(kFinishTurnDelay);
  Gui().SendFinishTurn();
}

engine::Sequence LudoGameController::sendFinishTurnWithDelay() {
  rollShown_ = false;
  co_await engine::wait(kFinishTurnDelay);
  Gui().SendFinishTurn();
}

void LudoGameController::OnSkipped(const rules::contest::SeatEvents& events) {
  Unhighlight();
  rollShown_ = false;
  Gui().TurnSkipped(events.seat);
}

void LudoGameController::OnLeft(const rules::contest::SeatEvents& events) { Gui().SeatLeft(events.seat); }

void LudoGameController::OnChat(const ChatLine& line) {
  app().log(fmt::format("Received message {} from {}", line.emoji < 0 ? line.phrase : std::to_string(line.emoji),
                        Gui().playerObjects[static_cast<std::size_t>(line.seat)].id));
}

}  // namespace contest
