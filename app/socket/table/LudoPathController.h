#pragma once
// One square of a board: the pawns standing on it in order of arrival, how pawns that share it
// stand (two side by side, three or more stacked with their count on a badge), and the tap that
// moves one of them.

#include <cstdint>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"
#include "rules/socket/BoardLayout.h"

namespace offlineplay {

class LudoPawnController;
class LudoRoundController;
enum class MoveOrigin : std::uint8_t;

class LudoPathController : public engine::Component {
 public:
  explicit LudoPathController(rules::socket::SquareId id) : squareId(id) {}

  rules::socket::SquareId squareId;
  std::vector<LudoPawnController*> Pawns;
  int PawnDepth = 2;
  bool IsStarPos = false;
  LudoRoundController* RoundController = nullptr;
  std::vector<float> reducePawnDeltaX2{-10, 10};
  bool isArrowStartPos = false;
  int arrowSteps = 1;
  int arrowID = 10;

  // The player tapped the square: moves the pawn the rules choose for the seat holding the turn
  // (online, only the player's own pawns, and the move is announced).
  void OnClick();
  // Another device's announced move, replayed here; false when nothing moved.
  bool OnlineClick();
  // Re-spreads the square's pawns 0.2 s later.
  void CheckPawns();
  // Stands the square's pawns now.
  void LayOutPawns();
  // Forgets every pawn on the square and any spreading still to come.
  void Clear();
  // A pawn has arrived on this final square: its seat plays again or has won.
  void OnFinalPath();
  // Where pawn `index` of `count` sharing the square stands, from the square's middle.
  engine::Vec2 PawnOffset(int count, int index) const;
  // The number on the square's stack badge; 0 when no badge shows.
  int shownCount() const;
  void Leave(LudoPawnController* pawn);
  void Join(LudoPawnController* pawn);

 protected:
  void awake() override;

 private:
  // Moves the pawn the rules choose for a tap here, through the table's play.
  bool MoveFromHere(MoveOrigin origin);
  engine::Sequence Check_Pawns();
  void TidySinglePawn();
  void ShowCount(int count);

  engine::Node* countBadge_ = nullptr;
};

}  // namespace offlineplay
