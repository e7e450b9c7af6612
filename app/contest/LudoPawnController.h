#pragma once
// One pawn on the contest board as the player sees it: its picture in its seat's colour, the
// single or the pair cap, the ring shown while the local player may tap it, and its slides:
// square by square along its route, from the yard to its start square, and back over every
// point it stood on to the yard when it is captured. Where it stands is the rules state's.

#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace contest {

class LudoPawnController : public engine::Component {
 public:
  static constexpr double kSinglePathSpeed = 0.22;
  static constexpr double kMoveToStartPositionSpeed = 0.25;
  static constexpr double kBackTrackStep = 0.01;
  static constexpr float kLiftScale = 1.2f;

  LudoPawnController(int seat, int pawn) : playerIndex(seat), index(pawn) {}

  const int playerIndex;
  const int index;
  std::vector<engine::Vec2> pathTravelled;  // every point it stood on since it left the yard
  engine::Vec2 initPosition;                // its yard spot

  // The ring and the tap for the local player; bots' pawns are never highlighted.
  void Highlight(bool active);
  bool highlighted() const;
  void ShowPair(bool inPair);
  // Stands at a point at a size, at once.
  void Place(engine::Vec2 at, float scale);
  // Slides over the points of a move, one square each, lifted while it walks.
  void MoveBySteps(std::vector<engine::Vec2> points);
  void GoToStartPosition(engine::Vec2 start);
  // Walks back over pathTravelled, then slides to its yard spot.
  void GoToInitPosition();
  // A slide is under way: the pawn is not put in place until it ends.
  bool busy() const { return sequence_running(walking_); }

 private:
  engine::Sequence Walk(std::vector<engine::Vec2> points, double slide);
  engine::Sequence BackTrack();
  engine::Sequence Slide(engine::Vec2 to, double seconds);

  SequenceId walking_ = 0;
};

}  // namespace contest
