#pragma once
// One square of a board: the pawns standing on it in order of arrival, the spreading of pawns
// that share it, and the tap that moves one of them.

#include <cstdint>
#include <vector>

#include "app/platform/engine/Component.h"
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
  std::vector<float> reducePawnDeltaX3{-10, 0, 10};
  std::vector<float> reducePawnDeltaX4{-10, -3.5f, 3.5f, 10};
  std::vector<float> reducePawnDeltaX5{-10, -5, 0, 5, 10};
  std::vector<float> reducePawnDeltaX6{-12, -7.5f, -2.5f, 2.5f, 7.5f, 12};
  std::vector<float> reducePawnDeltaX7{-12, -8.5f, -4, 0, 4, 8.5f, 12};
  std::vector<std::vector<float>> deltaWidth;  // the tables above, for 2 to 7 pawns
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
  // Spreads the square's pawns now.
  void LayOutPawns();
  // Forgets every pawn on the square and any spreading still to come.
  void Clear();
  // A pawn has arrived on this final square: its seat plays again or has won.
  void OnFinalPath();
  // The offset of pawn `index` of `count` sharing the square (beyond seven, spread evenly).
  float SpreadOffset(int count, int index) const;
  void Leave(LudoPawnController* pawn);
  void Join(LudoPawnController* pawn);

 protected:
  void awake() override;

 private:
  // Moves the pawn the rules choose for a tap here, through the table's play.
  bool MoveFromHere(MoveOrigin origin);
  engine::Sequence Check_Pawns();
  void TidySinglePawn();
};

}  // namespace offlineplay
