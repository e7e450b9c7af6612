#pragma once
// A seat panel: its pawns in the yard and on the board, its die, its turn dial, marker, name and
// photo, and its automatic play. After each roll it moves what it must, highlights what the
// player may tap, or hands the turn back. Its pawn lists, capture counters and dice value are
// read from the table's play, which alone keeps them.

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
  // Said when a roll leaves the seat nothing to move.
  static constexpr const char* kNoMove = "No move possible";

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
  float speed = 20;
  bool Paused = true;
  float bot_thinkTime = 0.8f;
  LudoPathController* arrowPath = nullptr;
  ui::Sprite* TurnMark = nullptr;
  engine::Node* Pawns = nullptr;
  int x = 0;
  bool buffAuto = false;
  int seatIndex = -1;  // place in the table's PlayerControllers once registered

  // Views of the table's play: the dice value while this seat holds the turn (else 0), its
  // pawns on the board in the order they left the yard and in the yard in the yard's order,
  // its counters of captures in this game and its capture mark.
  int MoveSteps() const;
  std::vector<LudoPawnController*> PawnsMoved() const;
  std::vector<LudoPawnController*> PawnsStatic() const;
  int captured_opponent() const;
  int captured_mine() const;
  bool isCaptureToken() const;

  void TurnOn();
  void TurnOff();
  void Initialize();
  void Dice_Init();
  // The seat has rolled: its die shows the roll, a quick route grows as the roll needs, and the
  // move check starts.
  void Rolled(const rules::socket::RollEvents& events);
  // The move check after every roll, 0.5 s later.
  void CheckMove();
  // Automatic play of one roll, 0.5 s later.
  void CheckDice();
  bool isCheckInit() const;
  void OnCheck_PawnHighlight(LudoPawnController* pawn);
  void disablePawn(LudoPawnController* pawn);
  void OnDisable_PawnHighlight();
  void OnValueChange_AutoToggle(bool on);
  // A tap on the seat's photo (online, or against the bot fallback): opens the seat's profile
  // card; a computer seat gets made-up figures once.
  void OnClick_UserDetail();
  void Stopplay();
  void ResumePlay();
  // The seat holds no turn any more and its dial stays still (game over).
  void Pause();
  // Plays a move the rules chose, as a tap would: only the player's own seat acts online.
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
  // The seat's pawns in the order of one of its lists in the rules state.
  std::vector<LudoPawnController*> PawnsOf(const rules::socket::PawnOrder& order) const;
  // The seat as the table's play has it; null before the game is laid out.
  const rules::socket::SeatState* InPlay() const;

  engine::TweenAlpha* markBlink_ = nullptr;
  ui::AudioSource* warning_ = nullptr;
  unsigned turnSerial_ = 0;  // counts turns, so checks of an earlier turn do nothing
  bool stopped_ = false;     // Stopplay ran and ResumePlay has not
};

}  // namespace offlineplay
