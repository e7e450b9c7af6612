/*
 * Moves a pawn's node with sequences that advance frame by frame. MoveBySteps and
 * GoToStartPosition keep the points in pathTravelled and start a Walk; GoToInitPosition starts a
 * BackTrack that runs through that record in reverse and empties it. Each of the three stores its
 * sequence in walking_, which busy() reads.
 */
#include "app/contest/LudoPawnController.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"

namespace contest {

void LudoPawnController::Highlight(bool active) {
  if (engine::Node* ring = node().find("Highlight")) ring->set_active(active);
  if (auto* tap = node().get_component<ui::Button>()) tap->interactable = active;
}

bool LudoPawnController::highlighted() const {
  const engine::Node* ring = node().find("Highlight");
  return ring != nullptr && ring->active_self();
}

void LudoPawnController::ShowPair(bool inPair) {
  if (engine::Node* single = node().find("PawnTop")) single->set_active(!inPair);
  if (engine::Node* pair = node().find("PawnTopMultiple")) pair->set_active(inPair);
}

void LudoPawnController::Place(engine::Vec2 at, float scale) {
  stop_all_sequences();
  node().set_position(at);
  node().set_scale(scale);
}

void LudoPawnController::MoveBySteps(std::vector<engine::Vec2> points) {
  pathTravelled.push_back(node().position());
  // The last point is left out because the next move records it as the pawn's current position:
  // from A over B and C the record gains A and B, and C follows with the next move. An empty list
  // subtracts 0, since end() - 1 would not be valid. This copy must come before points is moved
  // into Walk.
  pathTravelled.insert(pathTravelled.end(), points.begin(), points.end() - (points.empty() ? 0 : 1));
  walking_ = start_sequence(Walk(std::move(points), kSinglePathSpeed));
}

void LudoPawnController::GoToStartPosition(engine::Vec2 start) {
  // Drops any older record and begins with the yard spot alone.
  pathTravelled.assign(1, initPosition);
  walking_ = start_sequence(Walk({start}, kMoveToStartPositionSpeed));
}

void LudoPawnController::GoToInitPosition() {
  ShowPair(false);
  walking_ = start_sequence(BackTrack());
}

engine::Sequence LudoPawnController::Slide(engine::Vec2 to, double seconds) {
  const engine::Vec2 from = node().position();
  const double began = app().clock().time();
  // Progress comes from the clock and not from a frame count, so a slide lasts the same at any
  // frame rate. With 0.22 seconds, 0.11 elapsed gives done = 0.5, the midpoint.
  for (double done = 0; done < 1; done = std::min(1.0, (app().clock().time() - began) / seconds)) {
    const auto t = static_cast<float>(done);
    node().set_position({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    co_await engine::next_frame();
  }
  // The loop ends without drawing done = 1, so the exact end point is set here.
  node().set_position(to);
}

engine::Sequence LudoPawnController::Walk(std::vector<engine::Vec2> points, double slide) {
  node().set_depth(3);
  node().set_scale(kLiftScale);
  for (const engine::Vec2 point : points) co_await Slide(point, slide);
  node().set_scale(1);
}

engine::Sequence LudoPawnController::BackTrack() {
  node().set_depth(3);
  // The iterator lives across the waits, so pathTravelled must not change until the loop has
  // ended.
  for (auto point = pathTravelled.rbegin(); point != pathTravelled.rend(); ++point) {
    co_await Slide(*point, kBackTrackStep);
    co_await engine::wait(kBackTrackStep);
  }
  pathTravelled.clear();
  co_await Slide(initPosition, kMoveToStartPositionSpeed);
  node().set_scale(1);
}

}  // namespace contest
