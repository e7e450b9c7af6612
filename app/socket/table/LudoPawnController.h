#pragma once
// A pawn: leaves the yard on a six, walks its route square by square with a timed slide and
// scale pulse, rides arrows, captures and finishes as the table's play decided when the move
// was applied; the move is this device's own or another's alike.

#include <cstdint>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"
#include "rules/socket/Rules.h"

namespace engine {
class TweenPosition;
class TweenScale;
}  // namespace engine
namespace ui {
class Button;
class ParticleEffect;
}  // namespace ui

namespace offlineplay {

class LudoPathController;
class LudoRoundController;
enum class MoveOrigin : std::uint8_t;

class LudoPawnController : public engine::Component {
 public:
  explicit LudoPawnController(int pawnIndex) : pawnId(pawnIndex) {}

  int pawnId;  // the pawn's place in its seat's group, 0 to 3
  std::vector<LudoPathController*> paths;       // the full route of its seat position
  std::vector<LudoPathController*> goal_paths;  // the home stretch
  std::vector<LudoPathController*> real_paths;  // the route in force
  LudoPathController* path_quick = nullptr;
  int currentPath = 0;
  int turnId = 0;
  ui::ParticleEffect* particle_caputre_instance = nullptr;
  LudoRoundController* RoundController = nullptr;
  engine::Vec2 initPosition{};
  double tweenScaleDuration = 0.1;
  double tweenPositionDuration = 0.2;
  bool is6p = true;
  engine::Vec2 tokenScale{1.2f, 1.2f};
  engine::Vec2 tokenScale_init{1, 1};

  // The step count of the move in progress: the table's dice value.
  int moveSteps() const;

  // Tap on the pawn in the yard: leaves the yard when its seat holds a six (online, only the
  // player's own pawns, and the start is announced).
  void StartMove();
  // Another device's announced yard start, replayed here; false when the rules refuse it.
  bool OnlineStartMove();
  // Shows a move the table's play applied to this pawn: out of the yard, or the walk with its
  // arrow, landing and hand-back.
  void Move(const rules::socket::MoveEvents& events);
  bool IsMovePossible() const;
  // Rebuilds real_paths from the route in force.
  void Init_Paths();
  void ResetParticle();
  // Puts the pawn back in its yard after a capture.
  void SendHome();
  // Stands the pawn where the table's play has it, at once: its yard spot, or its square.
  void Place();
  void SetTapArea(bool on);
  void SetHighlight(bool on);
  bool highlighted() const;
  // Slides the pawn to a canvas position in `seconds`.
  void SlideTo(engine::Vec2 target, double seconds);
  void PulseScale(engine::Vec2 from, engine::Vec2 to);
  // Routes by square id of the board, from the layout.
  void SetRoute(const std::vector<LudoPathController*>& route, LudoPathController* quick);

 protected:
  void awake() override;

 private:
  bool LeaveYardBy(MoveOrigin origin);
  void ShowLeavingYard(const rules::socket::MoveEvents& events);
  engine::Sequence LeaveYard(LudoPathController* startSquare);
  engine::Sequence OnMove(rules::socket::MoveEvents events, std::vector<LudoPathController*> steps);
  engine::Sequence HideCaptureLater();
  void Land(const rules::socket::MoveEvents& events, LudoPathController& square);

  engine::TweenPosition* position_ = nullptr;
  engine::TweenScale* scale_ = nullptr;
  ui::Button* tap_ = nullptr;
};

}  // namespace offlineplay
