/*
 * Passes what the table's play announces on to the controllers that show it, keeping no state but
 * the reference to the table. Turns and rolls go to the seat's player controller and moves to the
 * pawn, while a move made on this device in an online game also goes out through the online
 * controller. A position put in place is rebuilt from the game state in a fixed order: clear the
 * squares, place the pawns, join them by arrival, then lay the squares out.
 */
#include "app/socket/table/TableShow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/platform/engine/Node.h"
#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"
#include "app/socket/table/TableNames.h"

namespace offlineplay {

void TableShow::OnTurn(int seat) { table_.PlayerControllers[static_cast<std::size_t>(seat)]->TurnOn(); }

void TableShow::OnRoll(const rules::socket::RollEvents& events) {
  table_.PlayerControllers[static_cast<std::size_t>(events.seat)]->Rolled(events);
}

void TableShow::OnMove(const PlayedMove& played) {
  const rules::socket::Move& move = played.events.move;
  LudoPawnController* pawn = table_.Pawn(move.seat, move.pawn);
  // Only the player's own moves are announced: a yard start before the pawn leaves, a board
  // move right after it started.
  const bool announce = played.origin == MoveOrigin::thisDevice && is_online(table_.mode());
  if (move.kind == rules::socket::MoveKind::leaveYard) {
    if (announce) table_.online->Move_StartToken_Event(played.named.path);
    pawn->Move(played.events);
    return;
  }
  table_.PlayerControllers[static_cast<std::size_t>(move.seat)]->OnDisable_PawnHighlight();
  pawn->Move(played.events);
  if (announce) table_.online->Move_Token_Event(played.named.path);
}

void TableShow::OnHandBack(int reportedDie) { table_.online->SetTurnUser(reportedDie); }

void TableShow::OnTurnDropped() {
  for (LudoPlayerController* seat : table_.PlayerControllers) {
    seat->TurnOff();
    seat->Dice_Init();
  }
}

void TableShow::OnBoardPlaced() {
  const rules::socket::GameState& state = table_.Play().state();
  // Every square is emptied first, because the joins below fill it afresh from the state.
  for (LudoPathController* square : table_.Board().squares) square->Clear();
  // Pawns join their squares in the order they arrived there.
  std::vector<std::pair<std::uint32_t, LudoPawnController*>> standing;
  for (int s = 0; s < state.seatCount; ++s) {
    for (int p = 0; p < rules::socket::kPawnsPerSeat; ++p) {
      LudoPawnController* pawn = table_.Pawn(s, p);
      pawn->Place();
      // A pawn in the yard is placed but joins no square.
      if (state.pawn(s, p).place != rules::socket::PawnPlace::yard) standing.emplace_back(state.pawn(s, p).arrival, pawn);
    }
    // The marker shows in quick games while the seat has no capture mark; a seat without such a
    // node is skipped.
    if (engine::Node* marker = table_.PlayerControllers[static_cast<std::size_t>(s)]->node().find(names::kQuickMode))
      marker->set_active(table_.variant() == GameMode::quick && !state.seat(s).captureMark);
  }
  // The loops above collect by seat and pawn, so arrivals might read 7, 3, 5; sorted, they join as
  // 3, 5, 7.
  std::sort(standing.begin(), standing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : standing) {
    LudoPawnController* pawn = entry.second;
    table_.Square(state.pawn(pawn->turnId, pawn->pawnId).square)->Join(pawn);
  }
  // Laying out waits until every pawn has joined, so each square arranges its full set.
  for (LudoPathController* square : table_.Board().squares) square->LayOutPawns();
}

}  // namespace offlineplay
