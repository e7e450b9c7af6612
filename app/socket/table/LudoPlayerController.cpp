/*
 * Runs one seat panel: it starts and stops the seat's turn, drains the dial, and after a roll
 * plays, highlights or gives the turn back. TurnOn opens a turn and update counts the dial down;
 * at the limit update rolls the die if needed and has CheckDice choose a move. Rolled starts
 * CheckMove, which looks at the same roll for a forced move or for pawns to highlight. The delayed
 * sequences carry the turnSerial_ they started with and end if TurnOn or Initialize has raised it
 * since. Moves pass through Perform to the table's play, which holds the pawn lists and counters
 * read here.
 */
#include "app/socket/table/LudoPlayerController.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"

namespace offlineplay {
namespace {

// Share of the dial left when the warning sounds: with speed at 20 seconds, 0.15 is the last 3
// seconds.
constexpr float kWarningBand = 0.15f;
// Serves both as the fill of a dial at rest and as the opacity of the turn mark outside the seat's
// turn.
constexpr float kDialOff = 0.09f;

}  // namespace

void LudoPlayerController::awake() {
  // Looked up first because local(), used at the end of awake, reads it; with a null pointer every
  // table would count as local and the toggle would stay visible online.
  RoundController = LudoRoundController::Find(app());
  UserProfilePanel = app().find(names::kUserProfilePanel);
  if (engine::Node* photo = node().find(names::kPhotoPanel); photo != nullptr && photo->child_count() > 0)
    Photo = photo->child(0).get_component<ui::Sprite>();
  Chat = node().find(names::kChat);
  if (engine::Node* dial = node().find(names::kTimer); dial != nullptr && dial->child_count() > 0) {
    Timer = dial->child(0).get_component<ui::Sprite>();
    warning_ = dial->child(0).get_component<ui::AudioSource>();
    dial->set_active(false);
    if (warning_ != nullptr) warning_->stop();
  }
  if (engine::Node* mark = node().find(names::kTurnMark)) {
    TurnMark = mark->get_component<ui::Sprite>();
    markBlink_ = mark->get_component<engine::TweenAlpha>();
  }
  if (engine::Node* name = node().find(names::kNickname)) {
    NickNameLabel = name->get_component<ui::Label>();
    if (NickNameLabel != nullptr) NickNameLabel->upper_case = true;
  }
  if (engine::Node* dice = node().find(names::kDice)) DiceController = dice->get_component<LudoDiceController>();
  if (engine::Node* toggle = node().find(names::kAutoToggle)) {
    AutoModeToggle = toggle->get_component<ui::Toggle>();
    if (AutoModeToggle != nullptr)
      AutoModeToggle->on_value_changed.add(liveness(), [this](bool on) { OnValueChange_AutoToggle(on); });
    // Automatic play cannot be switched by hand at an online table, so the toggle is hidden there
    // on each panel.
    if (!local()) toggle->set_active(false);
  }
}

bool LudoPlayerController::local() const {
  const auto* session = RoundController;
  return session == nullptr || !is_online(session->mode());
}

// TurnId here is the panel's position, not the seat index; position 0 is this device's own panel,
// the only one that may act by itself online.
bool LudoPlayerController::ActsOnThisDevice() const { return local() || TurnId == 0; }

const rules::socket::SeatState* LudoPlayerController::InPlay() const {
  if (RoundController == nullptr || !RoundController->started()) return nullptr;
  // Panels that were never registered have index -1, and a table of three or five registers one
  // panel more than it has players, so both ends need the check.
  if (seatIndex < 0 || seatIndex >= RoundController->state().seatCount) return nullptr;
  return &RoundController->state().seat(seatIndex);
}

// Keeps the order of the given list. RoundController must be set, which both callers ensure by
// going through InPlay first.
std::vector<LudoPawnController*> LudoPlayerController::PawnsOf(const rules::socket::PawnOrder& order) const {
  std::vector<LudoPawnController*> pawns;
  for (const auto id : order) pawns.push_back(RoundController->Pawn(seatIndex, id));
  return pawns;
}

// Zero also means that another seat holds the turn, which the delayed checks use as their signal
// to stop.
int LudoPlayerController::MoveSteps() const {
  return RoundController != nullptr && RoundController->TurnId() == seatIndex ? RoundController->MoveSteps() : 0;
}

std::vector<LudoPawnController*> LudoPlayerController::PawnsMoved() const {
  const rules::socket::SeatState* seat = InPlay();
  return seat == nullptr ? std::vector<LudoPawnController*>{} : PawnsOf(seat->board);
}

std::vector<LudoPawnController*> LudoPlayerController::PawnsStatic() const {
  if (const rules::socket::SeatState* seat = InPlay()) return PawnsOf(seat->yard);
  // Before the game is laid out every pawn waits in the yard, in the group's order.
  std::vector<LudoPawnController*> pawns;
  if (Pawns != nullptr)
    for (const auto& pawn : Pawns->children())
      if (auto* controller = pawn->get_component<LudoPawnController>()) pawns.push_back(controller);
  return pawns;
}

int LudoPlayerController::captured_opponent() const { return InPlay() == nullptr ? 0 : InPlay()->capturedOpponent; }

int LudoPlayerController::captured_mine() const { return InPlay() == nullptr ? 0 : InPlay()->capturedMine; }

bool LudoPlayerController::isCaptureToken() const { return InPlay() != nullptr && InPlay()->captureMark; }

// Opens the seat's turn with a full dial that does not move yet. Raising turnSerial_ first makes
// checks still waiting from an earlier turn end without acting. Timer and DiceController must have
// been found by awake.
void LudoPlayerController::TurnOn() {
  app().log("TurnId" + std::to_string(TurnId));
  ++turnSerial_;
  Timer->node().parent()->set_active(true);
  Timer->set_fill_amount(1);
  DiceController->isTurn = true;
  if (markBlink_ != nullptr) {
    markBlink_->from = 1;
    markBlink_->to = 0.5f;
    markBlink_->duration = 0.3;
    markBlink_->style = engine::TweenStyle::PingPong;
    markBlink_->set_factor(0);
    markBlink_->play_forward();
  }
  // Holds update back until StartDialLater releases it, so the dial cannot drain and automatic
  // play cannot act on an isChecked left over from the last turn.
  Paused = true;
  start_sequence(StartDialLater(turnSerial_));
  DiceController->isRolled = false;
  DiceController->OnEnable_DiceInit();
}

// The dial of the seat holding the turn runs from 0.1 s after the turn starts, when automatic
// play may start again, unless play has been stopped meanwhile.
engine::Sequence LudoPlayerController::StartDialLater(unsigned turn) {
  co_await engine::wait(0.1);
  // The serial catches a turn that ended, or ended and began again, during the wait; without it an
  // old sequence could release the dial of a later turn too early.
  if (turn != turnSerial_ || !DiceController->isTurn) co_return;
  isChecked = false;
  if (!stopped_) Paused = false;
}

void LudoPlayerController::TurnOff() {
  Initialize();
  DiceController->OnDisable_DiceInit();
}

// Puts the panel in its resting state, with no highlights. It raises turnSerial_ as well, so a
// check started during the turn that is ending finds a different number and does nothing.
void LudoPlayerController::Initialize() {
  app().log("Timer initiliaze");
  ++turnSerial_;
  if (Timer != nullptr) {
    Timer->set_fill_amount(kDialOff);
    Timer->node().parent()->set_active(false);
  }
  DiceController->isTurn = false;
  if (TurnMark != nullptr) {
    // The blink is switched off before the opacity is set, as a running tween would go on changing
    // the mark's alpha.
    if (markBlink_ != nullptr) markBlink_->set_enabled(false);
    TurnMark->node().set_opacity(kDialOff);
  }
  Paused = true;
  OnDisable_PawnHighlight();
}

// Sets both flags because ResumePlay may clear Paused on a seat whose turn flag is still on; with
// isChecked true, update then returns before any automatic roll or move.
void LudoPlayerController::Pause() {
  Paused = true;
  isChecked = true;
}

void LudoPlayerController::Dice_Init() { DiceController->DiceValue_Disable(); }

void LudoPlayerController::Rolled(const rules::socket::RollEvents& events) {
  // Routes are rebuilt before the roll is shown and checked, so a quick route that grew with this
  // roll is already in force. Yard pawns are left out.
  for (LudoPawnController* pawn : PawnsMoved()) pawn->Init_Paths();
  DiceController->ShowRoll(events);
  CheckMove();
}

// True while the turn has begun but the die is not yet rolled. Initialize_Dices relies on it to
// avoid handing back a turn that nobody has used.
bool LudoPlayerController::isCheckInit() const { return DiceController->isTurn && !DiceController->isRolled; }

void LudoPlayerController::update(double dt) {
  // Automatic play acts once the fill is at or below this value. With speed 20, 0.8 means 4
  // seconds into the turn, while 0 gives a person the full 20. It is set again each frame, so a
  // change of isAUTO takes effect during the turn.
  limitTime = isAUTO ? bot_thinkTime : 0;
  if (Paused || Timer == nullptr) return;
  Timer->set_fill_amount(Timer->fill_amount() - static_cast<float>(dt / speed));
  // After automatic play has taken the roll the dial keeps draining, but neither the warning nor a
  // second automatic action follows.
  if (isChecked) return;
  const float fill = Timer->fill_amount();
  if (fill > 0 && fill < kWarningBand) {
    // x remembers that the warning has played, so it sounds once on entering the band and not on
    // each frame; it is cleared when the fill is outside the band.
    if (x == 0 && warning_ != nullptr) warning_->play();
    x = 1;
  } else {
    x = 0;
  }
  if (fill > limitTime) return;
  if (!ActsOnThisDevice()) return;
  if (!DiceController->isRolled && Timer->node().parent()->active_self()) DiceController->Dice_Roll();
  // Also reached when the player rolled by hand but made no move in time. isChecked is set only
  // once the die counts as rolled, so until then later frames come back here, and CheckDice starts
  // just once.
  if (DiceController->isRolled) {
    isChecked = true;
    CheckDice();
  }
}

void LudoPlayerController::CheckMove() { start_sequence(CheckingMove(turnSerial_)); }

void LudoPlayerController::CheckDice() { start_sequence(CheckBoard(turnSerial_)); }

engine::Sequence LudoPlayerController::CheckingMove(unsigned turn) {
  co_await engine::wait(0.5);
  // MoveSteps is 0 once this seat has lost the turn, for example because a quick tap already
  // finished the move during the half second.
  if (turn != turnSerial_ || MoveSteps() == 0) co_return;
  const TablePlay& play = RoundController->Play();
  // MoveSteps above has shown that the table still names this seat, yet the rules state may
  // already be past it. Initialize_Dices then closes the panel and brings the table in line.
  if (play.state().phase != rules::socket::Phase::awaitingMove || play.state().turn != seatIndex) {
    // The rules found nothing to move and passed the turn on; a player watching this seat is told.
    const bool watched = seatIndex == 0 || (local() && !isAUTO);
    if (watched && RoundController->ShowToast) RoundController->ShowToast(kNoMove);
    RoundController->Initialize_Dices();
    co_return;
  }
  // A forced move is played without highlights, so the player has nothing to tap.
  if (const auto forced = play.ForcedMove()) {
    if (MoveSteps() == 6) app().log("start move");
    Perform(*forced);
    co_return;
  }
  const bool showHighlights = local() || RoundController->TurnId() == TurnId;
  if (!showHighlights) co_return;
  // Yard pawns to light are taken from the rules' legal moves, while pawns on the board are each
  // asked through IsMovePossible.
  for (const rules::socket::Move& move : play.LegalMoves())
    if (move.kind == rules::socket::MoveKind::leaveYard) OnCheck_PawnHighlight(RoundController->Pawn(move.seat, move.pawn));
  for (LudoPawnController* pawn : PawnsMoved())
    if (pawn->IsMovePossible()) OnCheck_PawnHighlight(pawn);
}

engine::Sequence LudoPlayerController::CheckBoard(unsigned turn) {
  co_await engine::wait(0.5);
  // The player may have moved by hand during the wait; the serial and the zero test below keep
  // automatic play from adding a move to a turn that is over.
  if (turn != turnSerial_) co_return;
  app().log("Check tokens after waiting time passed");
  if (MoveSteps() == 0) co_return;
  if (const auto move = RoundController->Play().AutomaticMove()) Perform(*move);
}

void LudoPlayerController::Perform(const rules::socket::Move& move) {
  // Online another device plays every other seat; its move comes through the server.
  if (!local() && seatIndex != 0) return;
  // The rules have the last word: a move that no longer fits is refused and logged, and is not
  // tried again here.
  if (auto applied = RoundController->Play().Apply(move, MoveOrigin::thisDevice); !applied)
    app().log("move refused: " + applied.error());
}

void LudoPlayerController::OnCheck_PawnHighlight(LudoPawnController* pawn) { pawn->SetHighlight(true); }

void LudoPlayerController::disablePawn(LudoPawnController* pawn) { pawn->SetHighlight(false); }

void LudoPlayerController::OnDisable_PawnHighlight() {
  if (Pawns == nullptr) return;
  // Goes through the whole group because no record is kept of which pawns were lit.
  for (const auto& child : Pawns->children())
    if (auto* pawn = child->get_component<LudoPawnController>()) disablePawn(pawn);
}

// Sets the flag update reads on its next frame: switching on when the dial is already below
// bot_thinkTime makes automatic play act at once, if the dial is running.
void LudoPlayerController::OnValueChange_AutoToggle(bool on) {
  isAUTO = on;
  RoundController->ChangeAutoStatus(on);
}

void LudoPlayerController::OnClick_UserDetail() {
  const GameManager* session = GameManager::Instance();
  if (session == nullptr || !(is_online(session->_Wifi) || session->Online_Bot_Mode)) return;
  if (NickNameLabel == nullptr) return;
  auto& details = RoundController->UserDetails;
  // Matches by the name on the label, which LayOut writes to both the label and the seat's entry;
  // the first match is used.
  const auto entry = std::find_if(details.begin(), details.end(),
                                  [this](const UserDetail& d) { return d.username == NickNameLabel->text; });
  // Only the server's figures are shown: a computer seat has none.
  if (entry == details.end() || entry->userid.empty()) return;
  if (UserProfilePanel != nullptr) UserProfilePanel->set_active(true);
  if (RoundController->ShowProfileCard)
    RoundController->ShowProfileCard(*entry, Photo == nullptr ? std::string() : Photo->picture);
}

void LudoPlayerController::Stopplay() {
  // A second call must not save again: isAUTO is already false by then, so buffAuto would lose the
  // true it held and ResumePlay would leave automatic play off.
  if (stopped_) return;
  stopped_ = true;
  buffAuto = isAUTO;
  Paused = true;
  isAUTO = false;
}

void LudoPlayerController::ResumePlay() {
  if (!stopped_) return;
  stopped_ = false;
  // Only the seat holding the turn gets a running dial again; clearing Paused on the others would
  // drain dials that are not in use.
  Paused = !DiceController->isTurn;
  isAUTO = buffAuto;
}

}  // namespace offlineplay
