#include "app/socket/table/LudoPathController.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"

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
  Play(online);
}

bool LudoPathController::OnlineClick() { return Play(false); }

bool LudoPathController::Play(bool ownSeatOnly) {
  if (Pawns.empty() || RoundController->MoveSteps == 0) return false;
  const auto move = rules::socket::Rules::squareMove(RoundController->state, squareId);
  bool played = false;
  if (move && (!ownSeatOnly || move->seat == 0)) {
    auto applied = rules::socket::Rules::applyInPlace(RoundController->state, *move);
    if (!applied) {
      app().log("square tap refused: " + applied.error());
    } else {
      LudoPawnController* pawn = RoundController->Pawn(move->seat, move->pawn);
      LudoPlayerController& seat = pawn->Seat();
      seat.OnDisable_PawnHighlight();
      pawn->node().set_scale(pawn->tokenScale);
      pawn->node().set_position(node().position());
      pawn->node().set_depth(3);
      pawn->Move(applied.value());
      // Only the player's own moves are announced, right after the board move started.
      if (ownSeatOnly) {
        const auto& moved = seat.PawnsMoved;
        RoundController->online->Move_Token_Event(
            static_cast<int>(std::find(moved.begin(), moved.end(), pawn) - moved.begin()));
      }
      Leave(pawn);
      CheckPawns();
      played = true;
    }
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
  const int count = static_cast<int>(Pawns.size());
  if (count == 1) {
    TidySinglePawn();
    co_return;
  }
  for (int i = 0; i < count; ++i) {
    engine::Node& pawn = Pawns[static_cast<std::size_t>(i)]->node();
    pawn.set_scale(1);
    pawn.set_position(node().position() + engine::Vec2{SpreadOffset(count, i), 0});
  }
}

void LudoPathController::OnFinalPath() {
  if (Pawns.empty()) return;
  for (LudoPawnController* pawn : Pawns) std::erase(pawn->Seat().PawnsMoved, pawn);
  LudoPlayerController& seat = Pawns.front()->Seat();
  const auto& ranking = RoundController->state.ranking();
  if (RoundController->isOver() && !ranking.empty() && ranking.front() == seat.seatIndex) {
    RoundController->OnRank(seat.seatIndex);
  } else {
    RoundController->MoveSteps = 6;
  }
}

}  // namespace offlineplay
