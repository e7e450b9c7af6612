#include "app/socket/table/LudoPathController.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {

void LudoPathController::awake() {
  RoundController = LudoRoundController::Find(app());
  deltaWidth = {reducePawnDeltaX2, reducePawnDeltaX3, reducePawnDeltaX4,
                reducePawnDeltaX5, reducePawnDeltaX6, reducePawnDeltaX7};
}

float LudoPathController::SpreadOffset(int count, int index) const {
  if (count < 2) return 0;
  const auto table = static_cast<std::size_t>(count - 2);
  if (table < deltaWidth.size()) return deltaWidth[table][static_cast<std::size_t>(index)];
  // More pawns than the tables cover (star squares with many seats): the widest spread, evenly.
  const float width = 24;
  return -width / 2 + width * static_cast<float>(index) / static_cast<float>(count - 1);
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
  if (count == 1) return TidySinglePawn();
  for (int i = 0; i < count; ++i) {
    engine::Node& pawn = Pawns[static_cast<std::size_t>(i)]->node();
    pawn.set_scale(1);
    pawn.set_position(node().position() + engine::Vec2{SpreadOffset(count, i), 0});
  }
}

void LudoPathController::Clear() {
  stop_all_sequences();
  Pawns.clear();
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
