#include "app/socket/table/LudoPawnController.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"

namespace offlineplay {
namespace {

constexpr engine::Vec2 kPulseScale{1.5f, 1.5f};
constexpr double kCaptureEffectSeconds = 3;
constexpr double kArriveEffectSeconds = 1.5;

}  // namespace

void LudoPawnController::awake() {
  RoundController = LudoRoundController::Find(app());
  // Pawn groups hang under the board's pawn set: Pawns6p/PawnsN/Pawn.
  const engine::Node* set = node().parent() == nullptr ? nullptr : node().parent()->parent();
  is6p = set != nullptr && set->name() == names::kPawns6;
  initPosition = node().position();
  position_ = node().get_component<engine::TweenPosition>();
  scale_ = node().get_component<engine::TweenScale>();
  tap_ = node().get_component<ui::Button>();
  if (position_ != nullptr) position_->duration = tweenPositionDuration;
  if (scale_ != nullptr) scale_->duration = tweenScaleDuration;
  if (tap_ != nullptr) tap_->on_click.add(liveness(), [this] { StartMove(); });
  particle_caputre_instance = &ui::ParticleEffect::create(node(), "particle_capture", kCaptureEffectSeconds);
  particle_caputre_instance->node().set_active(false);
  tokenScale = is6p ? engine::Vec2{1, 1} : engine::Vec2{1.11f, 1.11f};
  tokenScale_init = is6p ? engine::Vec2{1, 1} : engine::Vec2{1.06f, 1.06f};
  node().set_scale(tokenScale_init);
}

int LudoPawnController::moveSteps() const { return RoundController->MoveSteps(); }

void LudoPawnController::SetRoute(const std::vector<LudoPathController*>& route, LudoPathController* quick) {
  paths = route;
  path_quick = quick;
  goal_paths.assign(paths.end() - rules::socket::BoardLayout::kHomeSquares, paths.end());
  Init_Paths();
}

void LudoPawnController::Init_Paths() {
  real_paths.clear();
  if (!RoundController->started()) {
    // Before the first turn: the classic route, or the bare ring of the quick variant.
    const bool quick = RoundController->variant() == GameMode::quick;
    real_paths.assign(paths.begin(), paths.end() - (quick ? rules::socket::BoardLayout::kHomeSquares : 0));
    return;
  }
  const rules::socket::GameState& state = RoundController->state();
  const rules::socket::PawnState& pawn = state.pawn(turnId, pawnId);
  const std::uint32_t length = state.routeLength(turnId, pawn);
  for (std::uint32_t i = 0; i < length; ++i) real_paths.push_back(RoundController->Square(state.squareAt(turnId, pawn, i)));
}

bool LudoPawnController::IsMovePossible() const {
  return RoundController->Play().IsMovePossible(turnId, pawnId);
}

void LudoPawnController::SetTapArea(bool on) {
  if (tap_ != nullptr) tap_->interactable = on;
}

void LudoPawnController::SetHighlight(bool on) {
  if (engine::Node* mark = node().find(names::kHighlight)) mark->set_active(on);
}

bool LudoPawnController::highlighted() const {
  const engine::Node* mark = node().find(names::kHighlight);
  return mark != nullptr && mark->active_self();
}

void LudoPawnController::SlideTo(engine::Vec2 target, double seconds) {
  if (position_ == nullptr) {
    node().set_position(target);
    return;
  }
  position_->from = node().position();
  position_->to = target;
  position_->duration = seconds;
  position_->set_factor(0);
  position_->play_forward();
}

void LudoPawnController::PulseScale(engine::Vec2 from, engine::Vec2 to) {
  if (scale_ == nullptr) return;
  scale_->from = from;
  scale_->to = to;
  scale_->set_factor(0);
  scale_->play_forward();
}

void LudoPawnController::StartMove() {
  if (is_online(RoundController->mode()) && turnId != 0) return;
  LeaveYardBy(MoveOrigin::thisDevice);
}

bool LudoPawnController::OnlineStartMove() { return LeaveYardBy(MoveOrigin::anotherDevice); }

bool LudoPawnController::LeaveYardBy(MoveOrigin origin) {
  LudoRoundController& table = *RoundController;
  if (table.TurnId() != turnId || table.MoveSteps() != 6) return false;
  auto applied = table.Play().Apply({turnId, pawnId, rules::socket::MoveKind::leaveYard}, origin);
  if (!applied) app().log("yard start refused: " + applied.error());
  return applied.ok();
}

void LudoPawnController::ShowLeavingYard(const rules::socket::MoveEvents& events) {
  LudoRoundController& table = *RoundController;
  table.PlaySound(table.token_start);
  table.Vibrate();
  node().set_scale(tokenScale);
  LudoPathController* startSquare = table.Square(events.landedOn);
  SlideTo(startSquare->node().position(), 0.2);
  start_sequence(LeaveYard(startSquare));
}

engine::Sequence LudoPawnController::LeaveYard(LudoPathController* startSquare) {
  co_await engine::wait(0.2);
  startSquare->Join(this);
  currentPath = 0;
  SetTapArea(false);
  startSquare->CheckPawns();
  RoundController->Initialize_Dices();
}

void LudoPawnController::Move(const rules::socket::MoveEvents& events) {
  if (events.move.kind == rules::socket::MoveKind::leaveYard) return ShowLeavingYard(events);
  LudoRoundController& table = *RoundController;
  const rules::socket::GameState& state = table.state();
  const rules::socket::PawnState& pawn = state.pawn(turnId, pawnId);
  LudoPathController* from = table.Square(state.squareAt(turnId, pawn, events.fromIndex));
  node().set_scale(tokenScale);
  node().set_position(from->node().position());
  node().set_depth(3);
  table.TurnOff();
  // The squares walked and then ridden, on the route in force when the move began.
  std::vector<LudoPathController*> steps;
  for (std::uint32_t i = events.fromIndex + 1; i <= events.toIndex; ++i)
    steps.push_back(table.Square(state.squareAt(turnId, pawn, i)));
  start_sequence(OnMove(events, std::move(steps)));
  from->Leave(this);
  from->CheckPawns();
}

engine::Sequence LudoPawnController::OnMove(rules::socket::MoveEvents events, std::vector<LudoPathController*> steps) {
  LudoRoundController& table = *RoundController;
  const std::size_t walked = std::min(steps.size(), static_cast<std::size_t>(moveSteps()));
  for (std::size_t i = 0; i < walked; ++i) {
    ++currentPath;
    table.PlaySound(table.token_walk);
    SlideTo(steps[i]->node().position(), tweenPositionDuration);
    PulseScale(tokenScale, kPulseScale);
    co_await engine::wait(tweenScaleDuration);
    PulseScale(kPulseScale, tokenScale);
    co_await engine::wait(tweenScaleDuration);
    node().set_rotation(steps[i]->node().rotation());
  }
  if (events.arrow) {
    table.Vibrate();
    if (engine::Node* effect = steps.back()->node().find(names::kArrowEffect)) {
      effect->set_active(false);
      effect->set_active(true);
    }
    for (std::size_t j = walked; j < steps.size(); ++j) {
      ++currentPath;
      SlideTo(steps[j]->node().position(), tweenPositionDuration);
      co_await engine::wait(tweenPositionDuration);
      node().set_rotation(steps[j]->node().rotation());
    }
  }
  Land(events, *table.Square(events.landedOn));
  table.Initialize_Dices();
}

void LudoPawnController::Land(const rules::socket::MoveEvents& events, LudoPathController& square) {
  LudoRoundController& table = *RoundController;
  if (events.onStar) table.PlaySound(table.star_path);
  if (events.captureMarkSet) {
    table.HideQuickMarker(turnId);
    table.Vibrate();
  }
  if (events.captured) {
    LudoPawnController* victim = table.Pawn(events.captured->seat, events.captured->pawn);
    table.PlaySound(table.token_cut);
    table.Vibrate();
    victim->SendHome();
    particle_caputre_instance->node().set_active(true);
    ResetParticle();
    square.Leave(victim);
  }
  square.Join(this);
  square.CheckPawns();
  if (events.finished) {
    table.PlaySound(table.token_finish);
    table.Vibrate();
    ui::ParticleEffect::create(node(), "particle_arrive", kArriveEffectSeconds).destroy_on_finish = true;
    square.OnFinalPath();
  }
}

void LudoPawnController::SendHome() {
  node().set_scale(tokenScale_init);
  node().set_rotation(0);
  currentPath = 0;
  Init_Paths();
  SlideTo(initPosition, 0.2);
  SetTapArea(true);
}

void LudoPawnController::Place() {
  stop_all_sequences();
  particle_caputre_instance->node().set_active(false);
  if (position_ != nullptr) position_->set_enabled(false);
  if (scale_ != nullptr) scale_->set_enabled(false);
  Init_Paths();
  const rules::socket::PawnState& pawn = RoundController->state().pawn(turnId, pawnId);
  const bool inYard = pawn.place == rules::socket::PawnPlace::yard;
  currentPath = inYard ? 0 : static_cast<int>(pawn.index);
  SetTapArea(inYard);
  if (inYard) {
    node().set_scale(tokenScale_init);
    node().set_rotation(0);
    node().set_position(initPosition);
    return;
  }
  const LudoPathController* square = RoundController->Square(pawn.square);
  node().set_scale(tokenScale);
  node().set_rotation(square->node().rotation());
  node().set_position(square->node().position());
}

void LudoPawnController::ResetParticle() { start_sequence(HideCaptureLater()); }

engine::Sequence LudoPawnController::HideCaptureLater() {
  co_await engine::wait(kCaptureEffectSeconds);
  particle_caputre_instance->node().set_active(false);
}

}  // namespace offlineplay
