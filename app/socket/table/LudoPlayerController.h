#pragma once
// A seat panel: its pawns in the yard and on the board, its die, its turn dial, marker, name and
// photo, and its automatic play. After each roll it moves what it must, highlights what the
// player may tap, or hands the turn back.

#include <optional>
#include <vector>

#include "app/platform/engine/Component.h"
#include "rules/socket/Rules.h"

namespace engine {
class Node;
class TweenAlpha;
}  // namespace engine
namespace ui {
class AudioSource;
class Label;
class Sprite;
class Toggle;
}  // namespace ui

namespace offlineplay {

class LudoDiceController;
class LudoPathController;
class LudoPawnController;
class LudoRoundController;

class LudoPlayerController : public engine::Component {
 public:
  bool isAUTO = false;
  ui::Toggle* AutoModeToggle = nullptr;
  float limitTime = 0;
  bool isChecked = false;
  LudoRoundController* RoundController = nullptr;
  LudoDiceController* DiceController = nullptr;
  engine::Node* UserProfilePanel = nullptr;
  ui::Label* NickNameLabel = nullptr;
  ui::Sprite* Photo = nullptr;
  ui::Sprite* Timer = nullptr;
  engine::Node* Chat = nullptr;
  int TurnId = 0;  // the panel's seat position
  int MoveSteps = 0;
  float speed = 20;
  bool Paused = true;
  int captured_opponent = 0;
  int captured_mine = 0;
  float bot_thinkTime = 0.8f;
  bool isCaptureToken = false;
  LudoPathController* arrowPath = nullptr;
  ui::Sprite* TurnMark = nullptr;
  engine::Node* Pawns = nullptr;
  std::vector<LudoPawnController*> PawnsMoved;
  std::vector<LudoPawnController*> PawnsStatic;
  int x = 0;
  bool buffAuto = false;
  int seatIndex = -1;  // place in the table's PlayerControllers once registered

  void TurnOn();
  void TurnOff();
  void Initialize();
  void Dice_Init();
  // The move check after every roll, 0.5 s later.
  void CheckMove();
  // Automatic play of one roll, 0.5 s later.
  void CheckDice();
  bool isCheckInit() const;
  void OnCheck_PawnHighlight(LudoPawnController* pawn);
  void disablePawn(LudoPawnController* pawn);
  void OnDisable_PawnHighlight();
  void ControlPawnsArray(LudoPawnController* pawn);
  void OnValueChange_AutoToggle(bool on);
  // A tap on the seat's photo (online, or against the bot fallback): opens the seat's profile
  // card; a computer seat gets made-up figures once.
  void OnClick_UserDetail();
  void Stopplay();
  void ResumePlay();
  // The seat holds no turn any more and its dial stays still (game over).
  void Pause();
  // Plays a move the rules chose through the same entry points a tap uses.
  void Perform(const rules::socket::Move& move);

 protected:
  void awake() override;
  void update(double dt) override;

 private:
  engine::Sequence CheckingMove(unsigned turn);
  engine::Sequence CheckBoard(unsigned turn);
  engine::Sequence StartDialLater(unsigned turn);
  bool local() const;
  bool ActsOnThisDevice() const;

  engine::TweenAlpha* markBlink_ = nullptr;
  ui::AudioSource* warning_ = nullptr;
  unsigned turnSerial_ = 0;  // counts turns, so checks of an earlier turn do nothing
  bool stopped_ = false;     // Stopplay ran and ResumePlay has not
};

}  // namespace offlineplay
