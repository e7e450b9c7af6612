#include "app/socket/table/LudoPathController.h"

#include <algorithm>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {

namespace {

// From this many pawns on one square they stack and their count shows.
constexpr int kStackFrom = 3;
constexpr engine::Vec2 kStackStep{3, 5};
constexpr float kStackReach = 24;  // the highest pawn of a stack stands at most this far above the lowest
constexpr float kBadgeSize = 28;
constexpr int kBadgeDepth = 40;  // above every pawn

}  // namespace

void LudoPathController::awake() { RoundController = LudoRoundController::Find(app()); }

engine::Vec2 LudoPathController::PawnOffset(int count, int index) const {
  if (count < 2) return {};
  if (count < kStackFrom) return {reducePawnDeltaX2[static_cast<std::size_t>(index)], 0};
  const float step = std::min(1.0f, kStackReach / kStackStep.y / static_cast<float>(count - 1));
  const float lift = static_cast<float>(index) - static_cast<float>(count - 1) / 2;
  return kStackStep * (step * lift);
}

int LudoPathController::shownCount() const {
  if (countBadge_ == nullptr || !countBadge_->active_self()) return 0;
  return std::stoi(countBadge_->find("Count")->get_component<ui::Label>()->text);
}

void LudoPathController::ShowCount(int count) {
  if (count == 0) {
    if (countBadge_ != nullptr) countBadge_->set_active(false);
    return;
  }
  if (countBadge_ == nullptr) {
    countBadge_ = &node().add_child("StackBadge");
    countBadge_->set_depth(kBadgeDepth);
    auto& disc = countBadge_->add_component<ui::Sprite>("white");
    disc.size = {kBadgeSize, kBadgeSize};
    disc.color = {0.12f, 0.12f, 0.14f, 0.9f};
    auto& label = countBadge_->add_child("Count").add_component<ui::Label>();
    label.font_size = 18;
    label.color = {1, 1, 1, 1};
  }
  // On the stack's upper right corner, clear of the pawns' faces.
  countBadge_->set_position(PawnOffset(count, count - 1) + engine::Vec2{kBadgeSize * 0.6f, kBadgeSize * 0.6f});
  countBadge_->find("Count")->get_component<ui::Label>()->text = std::to_string(count);
  countBadge_->set_active(true);
}

void LudoPathController::OnClick() {
  const bool online = is_online(RoundController->mode());
  if (online && std::none_of(Pawns.begin(), Pawns.end(), [](auto* p) { return p->turnId == 0; })) return;
  MoveFromHere(MoveOrigin::thisDevice);
}

bool LudoPathController::OnlineClick() { return MoveFromHere(MoveOrigin::anotherDevice); }

bool LudoPathController::MoveFromHere(MoveOrigin origin) {
  if (Pawns.empty() || RoundController->MoveSteps() == 0) return false;
  TablePlay& play = RoundController->Play();
  const auto move = play.SquareMove(squareId);
  // Online a tap here never moves another device's pawns.
  const bool mine = !is_online(RoundController->mode()) || origin != MoveOrigin::thisDevice || (move && move->seat == 0);
  bool played = false;
  if (move && mine) {
    auto applied = play.Apply(*move, origin);
    if (!applied) app().log("square tap refused: " + applied.error());
    played = applied.ok();
  }
  TidySinglePawn();
  return played;
}

void LudoPathController::TidySinglePawn() {
  if (Pawns.size() != 1) return;
  LudoPawnController* pawn = Pawns.front();
  pawn->node().set_scale(pawn->tokenScale);
  pawn->node().set_position(node().position());
  pawn->node().set_depth(PawnDepth);
}

void LudoPathController::Leave(LudoPawnController* pawn) { std::erase(Pawns, pawn); }

void LudoPathController::Join(LudoPawnController* pawn) {
  Pawns.push_back(pawn);
  pawn->node().set_depth(PawnDepth);
}

void LudoPathController::CheckPawns() { start_sequence(Check_Pawns()); }

engine::Sequence LudoPathController::Check_Pawns() {
  co_await engine::wait(0.2);
  LayOutPawns();
}

void LudoPathController::LayOutPawns() {
  const int count = static_cast<int>(Pawns.size());
  ShowCount(count >= kStackFrom ? count : 0);
  if (count == 1) return TidySinglePawn();
  for (int i = 0; i < count; ++i) {
    engine::Node& pawn = Pawns[static_cast<std::size_t>(i)]->node();
    pawn.set_scale(1);
    pawn.set_position(node().position() + PawnOffset(count, i));
    pawn.set_depth(PawnDepth + i);  // the later arrivals on top
  }
}

void LudoPathController::Clear() {
  stop_all_sequences();
  Pawns.clear();
  ShowCount(0);
}

void LudoPathController::OnFinalPath() {
  if (Pawns.empty()) return;
  // Finished pawns have left their seat's board list in the table's play; a seat that still has
  // pawns to play has the next roll there too.
  const int seat = Pawns.front()->turnId;
  const auto& ranking = RoundController->state().ranking();
  if (RoundController->isOver() && !ranking.empty() && ranking.front() == seat) RoundController->OnRank(seat);
}

}  // namespace offlineplay
