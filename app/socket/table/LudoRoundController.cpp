/*
 * Runs the table from layout to result. start picks the source of dice, builds the TablePlay that
 * keeps the rules state, lays out board and seats, and lets OnNext_Turn begin the game. Die
 * controllers report through RollStarted and RollEnded, which leads to a roll in the play; moves
 * announced by other devices enter through ReplayMove. When a winner is known, OnRank orders the
 * seats, ShowRankResult pays and lists the prizes, and ExitGameScene leaves. Seat index 0 is this
 * device's own player throughout, and turn and dice value are read from the play, not stored here.
 */
#include "app/socket/table/LudoRoundController.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Animator.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/table/AdsScript.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/ImageDownload.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/OnlineTableController.h"
#include "app/socket/table/RankRow.h"
#include "app/socket/table/TableDice.h"
#include "app/socket/table/TableNames.h"
#include "app/socket/table/TableShow.h"
#include "rules/socket/PrizeSplit.h"

namespace offlineplay {
namespace {

// The count-up of points takes this long whatever the amount, since the rate is derived from it.
constexpr double kCountSeconds = 0.8;
constexpr float kUnusedYardOpacity = 0.35f;

std::string colour_name(int colour) { return std::string(name_of(static_cast<PlayerType>(colour))); }

void set_picture(engine::Node* node, const std::string& picture) {
  if (node == nullptr) return;
  if (auto* sprite = node->get_component<ui::Sprite>()) sprite->picture = picture;
}

}  // namespace

LudoRoundController::LudoRoundController() = default;
LudoRoundController::~LudoRoundController() = default;

LudoRoundController* LudoRoundController::Find(engine::App& app) {
  engine::Node* node = app.find_anywhere(names::kTable);
  return node == nullptr ? nullptr : node->get_component<LudoRoundController>();
}

// Without a session the table counts as offline, so the panels can ask before one exists.
WIFI LudoRoundController::mode() const { return session_ == nullptr ? WIFI::offline : session_->_Wifi; }

GameMode LudoRoundController::variant() const {
  return session_ == nullptr ? GameMode::classic : session_->_GameMode;
}

BoardSet& LudoRoundController::Board() { return is6p() ? set6p : set4p; }

LudoPathController* LudoRoundController::Square(rules::socket::SquareId id) { return Board().squares.at(id); }

// Null before the play is built, when TurnId is -1, and for an index outside the registered seats;
// callers test for it.
LudoPlayerController* LudoRoundController::CurrentSeat() const {
  const int turn = TurnId();
  if (turn < 0 || turn >= static_cast<int>(PlayerControllers.size())) return nullptr;
  return PlayerControllers[static_cast<std::size_t>(turn)];
}

// Before start has built the play, -1 stands for no turn, and MoveSteps gives 0 for no die.
int LudoRoundController::TurnId() const { return play_ == nullptr ? -1 : play_->turn(); }

int LudoRoundController::MoveSteps() const { return play_ == nullptr ? 0 : play_->die(); }

int LudoRoundController::diceNumber() const { return online->serverDie(); }

// Has to be called before start, which builds the play on the dice held at that moment and creates
// DrawnDice only when none were given. An online table does not use these dice at all.
void LudoRoundController::UseDice(std::unique_ptr<TableDice> dice) { dice_ = std::move(dice); }

// Takes a seat index, not a board position, and throws for a seat that is not registered. The
// pawn's number is its place among the children of the group.
LudoPawnController* LudoRoundController::Pawn(int seat, int pawn) const {
  engine::Node* group = PlayerControllers.at(static_cast<std::size_t>(seat))->Pawns;
  return group->child(static_cast<std::size_t>(pawn)).get_component<LudoPawnController>();
}

// One audio source is shared by the whole table, so the clip is swapped before each play.
void LudoRoundController::PlaySound(const std::string& clip) {
  if (sound_ == nullptr) return;
  sound_->clip = clip;
  sound_->play();
}

void LudoRoundController::Vibrate() {
  if (session_ != nullptr) session_->Vibrating();
}

void LudoRoundController::awake() {
  session_ = GameManager::Instance();
  sound_ = node().get_component<ui::AudioSource>();
  // This component has to sit on the table's node for local tables too, because start, the result
  // and the closing steps call it without asking for the mode.
  online = node().get_component<OnlineTableController>();
}

// The order matters: the play is built on the dice and the show, so both come first, and LayOut
// must have registered the seats before the own photo is shown or a turn begins. Unlike mode(),
// this needs a session.
void LudoRoundController::start() {
  const bool fromServer = is_online(session_->_Wifi);
  if (!fromServer && dice_ == nullptr) dice_ = std::make_unique<DrawnDice>(app().random());
  // Online every die is the server's, handed over by the online part.
  TableDice& dice = fromServer ? static_cast<TableDice&>(*online) : *dice_;
  show_ = std::make_unique<TableShow>(*this);
  play_ = std::make_unique<TablePlay>(dice, fromServer, *show_, [this](const std::string& line) { app().log(line); });
  LayOut();
  GameManager& session = *session_;
  online->Begin();
  // Private rooms are counted apart from other online games; a local table adds to neither figure.
  if (session._Wifi == WIFI::privateRoom) {
    ++session.Friend_Multiplayer.played;
  } else if (is_online(session._Wifi)) {
    ++session.Online_Multiplayer.played;
  }
  ShowOwnPhoto();
  // Nothing has started yet, so this first call starts the game instead of handing a turn back.
  OnNext_Turn();
}

// Prepares the scene before any turn. Seats are registered before the loops over
// PlayerControllers, and online the member list is put in order before names and avatars are read
// from it.
void LudoRoundController::LayOut() {
  GameManager& session = *session_;
  playerCount = static_cast<int>(session._GamePlayType);
  const bool fromServer = is_online(session._Wifi);
  if (Loading != nullptr) Loading->set_active(fromServer);
  if (MyPoints != nullptr) MyPoints->text = thousands(session.Points);

  // The board for the seat count, dressed in the player's and the seats' colours.
  const bool big = is6p();
  if (engine::Node* other = app().find_anywhere(big ? names::kBoardSet4 : names::kBoardSet6)) other->set_active(false);
  if (engine::Node* used = app().find_anywhere(big ? names::kBoardSet6 : names::kBoardSet4)) used->set_active(true);
  if (DiceController != nullptr) DiceController->set_active(big);
  BoardSet& board = Board();
  set_picture(board.Board, fmt::format("{}_{}", big ? "board6p" : "board4p", name_of(session._PlayerType)));
  DressBoard(board, big ? 6 : 4);
  RegisterSeats();

  // The first child of the board picture is shown only in the arrow variant.
  if (board.Board != nullptr && board.Board->child_count() > 0)
    board.Board->child(0).set_active(session._GameMode == GameMode::arrow);
  for (LudoPlayerController* seat : PlayerControllers)
    if (engine::Node* marker = seat->node().find(names::kQuickMode)) marker->set_active(session._GameMode == GameMode::quick);

  if (fromServer) {
    online->TurnMemberList();
  } else {
    session.table.stake = RoomStake{};  // a local table plays for nothing
  }
  if (WinMoneyLabel != nullptr) WinMoneyLabel->text = thousands(session.RoomWinMoney());
  // Gives an empty name to a seat beyond the known players. At an online table of three, four
  // panels are registered, and index 3 gets no name even if the user list is longer.
  const auto seatName = [&](std::size_t i) {
    if (fromServer) return i < session.Users.size() && static_cast<int>(i) < playerCount ? session.Users[i].name : std::string{};
    return i < session.playerNames.size() ? session.playerNames[i] : std::string{};
  };
  for (std::size_t i = 0; i < PlayerControllers.size(); ++i) {
    const std::string name = seatName(i);
    // UserDetails runs parallel to PlayerControllers, as RegisterSeats adds one entry per seat.
    // Label and entry get the same text because a tap on the photo finds the entry by that text.
    UserDetails[i].username = name;
    if (PlayerControllers[i]->NickNameLabel != nullptr) PlayerControllers[i]->NickNameLabel->text = name;
    // Other members' chosen avatars; an uploaded photo replaces one when their profile arrives.
    ui::Sprite* photo = PlayerControllers[i]->Photo;
    // Seat 0 is left out, as ShowOwnPhoto sets this player's picture once the layout is done.
    if (fromServer && i > 0 && i < session.Users.size() && photo != nullptr)
      ImageDownload::Show(photo->node(), "", session.Users[i].avatar);
  }
}

void LudoRoundController::ShowOwnPhoto() {
  LudoPlayerController* own = PlayerControllers.front();
  if (own->Photo == nullptr) return;
  ImageDownload::Show(own->Photo->node(), session_->AvatarURL, session_->AvatarImage);
}

// Goes by board position and dresses the unused ones as well, so playerColors needs an entry for
// each of the 4 or 6 positions; at() throws if one is lacking.
void LudoRoundController::DressBoard(BoardSet& board, int positions) {
  const auto& colours = session_->playerColors;
  for (int p = 0; p < positions; ++p) {
    const std::string colour = colour_name(colours.at(static_cast<std::size_t>(p)));
    for (const auto& pawn : board.Pawns->child(static_cast<std::size_t>(p)).children())
      set_picture(pawn.get(), "pawn_" + colour);
    for (const auto& spot : board.Yards->child(static_cast<std::size_t>(p)).children())
      set_picture(spot.get(), "pawnBg_" + colour);
  }
}

// Turns board positions into seat indices and wires each panel to its route, die and pawns. It
// appends to PlayerControllers and UserDetails without clearing them, so it is meant to run once
// per table.
void LudoRoundController::RegisterSeats() {
  BoardSet& board = Board();
  const int n = playerCount;
  // Positions to register, in seat order. For two players, positions 0 and 2 become seat indices 0
  // and 1. For three or five the unused last panel is registered too, so PlayerControllers can be
  // longer than playerCount, but the seats in play always come first.
  std::vector<int> registered;
  if (is6p()) {
    registered = {0, 1, 2, 3, 4, 5};
  } else if (n == 2) {
    registered = {0, 2};
  } else {
    registered = {0, 1, 2, 3};
  }
  const auto& layout = rules::socket::BoardLayout::forSeatCount(n);
  // Two seats sit opposite each other; with three or five the last panel stays empty.
  const auto shown = [n](int p) { return n == 2 ? p == 0 || p == 2 : p < n; };
  for (int p = 0; p < static_cast<int>(board.players.size()); ++p) {
    board.players[static_cast<std::size_t>(p)]->node().set_active(shown(p));
    // A colour nobody plays keeps an empty yard: no pawns, its spots faded.
    board.Pawns->child(static_cast<std::size_t>(p)).set_active(shown(p));
    board.Yards->child(static_cast<std::size_t>(p)).set_opacity(shown(p) ? 1.0f : kUnusedYardOpacity);
  }
  for (int p : registered) {
    LudoPlayerController* seat = board.players[static_cast<std::size_t>(p)];
    // Taken before the push, so it equals the place the seat is about to get in PlayerControllers.
    // Rules, pawns and panels all use this number, while layout, colours and board groups go by
    // position p.
    const int index = static_cast<int>(PlayerControllers.size());
    seat->seatIndex = index;
    PlayerControllers.push_back(seat);
    UserDetails.emplace_back();
    const auto& position = layout.positions[static_cast<std::size_t>(p)];
    std::vector<LudoPathController*> route;
    // The layout knows squares by id only; here the ids become the board's square controllers, and
    // the seat's pawns are all given the same route.
    for (rules::socket::SquareId id : position.route) route.push_back(board.squares.at(id));
    seat->arrowPath = board.squares.at(position.arrowPath);
    for (const auto& child : seat->Pawns->children()) {
      auto* pawn = child->get_component<LudoPawnController>();
      if (pawn == nullptr) continue;
      pawn->turnId = index;
      pawn->SetRoute(route, board.squares.at(position.pathQuick));
    }
    if (seat->node().active_self()) {
      const std::string colour = colour_name(session_->playerColors.at(static_cast<std::size_t>(p)));
      if (seat->Timer != nullptr) seat->Timer->picture = "timer_circle_" + colour;
      if (seat->TurnMark != nullptr) seat->TurnMark->picture = "TurnMark_" + colour;
    }
    // Offline the players share the device, so each die takes taps. In the other modes only seat 0
    // may tap; the remaining dice are rolled by automatic play or by replay.
    const bool tappable = session_->_Wifi == WIFI::offline || index == 0;
    if (tappable) {
      seat->DiceController->Active_DiceInit_Click();
    } else {
      seat->DiceController->NoneActive_DiceInit_Click();
    }
    const bool computer = session_->_Wifi == WIFI::vsComputer && index != 0;
    if (computer) {
      // Set directly, since a panel may have no toggle; the toggle below is only brought in line
      // with it.
      seat->isAUTO = true;
      if (seat->AutoModeToggle != nullptr) seat->AutoModeToggle->set_is_on(true, false);
    }
    if (engine::Node* badge = seat->node().find(names::kComputerBadge)) badge->set_active(computer);
  }
}

// Both the first start and each later change of turn come through here. Once the game is over it
// does nothing, so a late hand-back cannot open a new turn.
void LudoRoundController::OnNext_Turn() {
  if (isOver()) return;
  if (play_->started()) return play_->HandBack();
  // A variant number the rules do not know is played as classic.
  const auto variantRule = rules::socket::variantFromInt(static_cast<int>(variant())).value_or(rules::socket::Variant::classic);
  // The rules may refuse the seat count or variant; the table then stays without a turn and only
  // the log tells why.
  if (auto started = play_->Start(variantRule, playerCount); !started) app().log("the table cannot start: " + started.error());
}

bool LudoRoundController::HoldsTheTurn(const LudoDiceController& dice) const {
  const LudoPlayerController* seat = CurrentSeat();
  // Compares addresses, so only the very die on the current seat's panel passes.
  return seat != nullptr && seat->DiceController == &dice;
}

void LudoRoundController::RollStarted(const LudoDiceController& dice) {
  // Remote seats' rolls are replays of announced rolls.
  if (is_online(mode()) && TurnId() == 0 && HoldsTheTurn(dice)) online->Roll_Event();
}

void LudoRoundController::RollEnded(const LudoDiceController& dice) {
  // The play rolls when the die reports its end, not its start. A die that ends after the turn has
  // moved on is ignored, otherwise it would roll for the next seat.
  if (!HoldsTheTurn(dice)) return;
  if (auto rolled = play_->Roll(); !rolled) app().log("roll refused: " + rolled.error());
}

void LudoRoundController::RollFor(int seat) {
  PlayerControllers.at(static_cast<std::size_t>(seat))->DiceController->Dice_Roll();
}

// Finds the rules' move that matches the announcement and plays it by the path a tap would take:
// the pawn itself when leaving the yard, otherwise the square it now stands on. False tells the
// caller that the announcement fitted no move or was refused.
bool LudoRoundController::ReplayMove(int seat, protocol::socket::ClientMove named) {
  const auto move = play_->AnnouncedMove(seat, named);
  if (!move) return false;
  if (move->kind == rules::socket::MoveKind::leaveYard) return Pawn(seat, move->pawn)->OnlineStartMove();
  return Square(play_->state().pawn(seat, move->pawn).square)->OnlineClick();
}

void LudoRoundController::ChangeAutoStatus(bool isAuto) { online->ChangeAutoStatus(isAuto); }

void LudoRoundController::HideQuickMarker(int seat) {
  if (engine::Node* marker = PlayerControllers.at(static_cast<std::size_t>(seat))->node().find(names::kQuickMode))
    marker->set_active(false);
}

void LudoRoundController::Initialize_Dices() {
  LudoPlayerController* seat = CurrentSeat();
  // A seat that has not rolled yet keeps its turn; without this test a second call would skip the
  // seat that has just been given the turn.
  if (seat == nullptr || seat->isCheckInit()) return;
  seat->Dice_Init();
  // Must come before OnNext_Turn, because it acts on the current seat: called afterwards it would
  // close the panel of the seat that has just begun.
  TurnOff();
  OnNext_Turn();
}

void LudoRoundController::TurnOff() {
  if (LudoPlayerController* seat = CurrentSeat()) seat->TurnOff();
}

void LudoRoundController::OnRank(int winner) {
  // The rules rank the winner first and the others by seat index. Online, seat indices are
  // turned differently on every device: the others follow the room's own order, so that every
  // device (and the server's payout) agrees on who came second.
  Ranking = play_->state().ranking();
  if (Ranking.empty()) Ranking.push_back(winner);
  if (is_online(mode()) && !Ranking.empty()) {
    const int first = Ranking.front();
    // Example with four players, firstTurnId 2 and winner 3: the loop visits 2, 3, 0, 1 and skips
    // the winner, which gives the ranking 3, 2, 0, 1.
    Ranking = {first};
    for (int k = 0; k < playerCount; ++k)
      if (const int seat = (online->firstTurnId + k) % playerCount; seat != first) Ranking.push_back(seat);
  }
  // Counts to playerCount and not to the size of PlayerControllers, which may include an unused
  // panel.
  for (int i = 0; i < playerCount; ++i) PlayerControllers[static_cast<std::size_t>(i)]->Pause();
  // The result is shown only when each player has a rank; an incomplete ranking stops the dials
  // but pays nothing.
  if (static_cast<int>(Ranking.size()) == playerCount) ShowRankResult();
}

void LudoRoundController::ShowRankResult() {
  GameManager& session = *session_;
  auto split = rules::socket::PrizeSplit::byRank(session.RoomWinMoney(), playerCount);
  // If the split is refused, each rank gets 0, so the list still appears and no points are added.
  const std::vector<int> prizes = split ? split.value() : std::vector<int>(static_cast<std::size_t>(playerCount), 0);
  for (std::size_t r = 0; r < Ranking.size(); ++r) {
    const int seat = Ranking[r];
    const int prize = r < prizes.size() ? prizes[r] : 0;
    AddRankRow(static_cast<int>(r) + 1, seat, prize);
    // Each seat gets a row, but only this device's own player is paid and recorded below.
    if (seat != 0) continue;
    LudoPlayerController* own = PlayerControllers.front();
    if (own->Timer != nullptr) own->Timer->node().parent()->set_active(false);
    if (prize > 0) {
      if (Firework != nullptr) Firework->set_active(true);
      // The old total is kept so that the label can count up from it; the session already holds
      // the new total before the count begins.
      const int old = session.Points;
      session.Points += prize;
      Counting(session.Points, old);
      online->AddGameHistory(prize);
    }
    // Outside the prize test on purpose of order: an online game without a prize is recorded too,
    // with 0.
    if (is_online(session._Wifi)) online->RecordResult(prize);
  }
  if (RankGrid != nullptr) RankGrid->reposition_now = true;
  if (RankNote != nullptr) RankNote->text = DepartureNote(online->LeftMembers());
  start_sequence(ShowEndPopupLater());
}

// Empty when nobody left, the name for one player, and only a number for more: three names give "3
// players left the game".
std::string LudoRoundController::DepartureNote(const std::vector<std::string>& left) {
  if (left.empty()) return {};
  if (left.size() == 1) return left.front() + " left the game";
  return fmt::format("{} players left the game", left.size());
}

void LudoRoundController::AddRankRow(int rank, int seat, int prize) {
  if (RankGrid == nullptr) return;
  LudoPlayerController* controller = PlayerControllers[static_cast<std::size_t>(seat)];
  // A panel without photo or name label still gets its row, with empty text in that place.
  RankRow::Fill(RankRow::Build(RankGrid->node(), rank), rank,
                controller->Photo == nullptr ? std::string{} : controller->Photo->picture,
                controller->NickNameLabel == nullptr ? std::string{} : controller->NickNameLabel->text, prize);
}

engine::Sequence LudoRoundController::ShowEndPopupLater() {
  // Leaves the finished board and any firework in view for two seconds before the popup covers
  // them.
  co_await engine::wait(2);
  if (GameEndPopup != nullptr) {
    GameEndPopup->set_active(true);
    if (engine::Node* animation = GameEndPopup->find(names::kPopupAnimation))
      if (auto* animator = animation->get_component<ui::Animator>()) animator->play("PopupOpen");
  }
  for (LudoPlayerController* seat : PlayerControllers) {
    seat->Pause();
    seat->DiceController->Dice_Init();
  }
  online->RemoveHandlers();
  // Settled on the server by now: what the menu shows next is the server's account.
  if (is_online(mode())) online->AskOwnFigures();
}

void LudoRoundController::Counting(int target, int current) { start_sequence(CountUp(target, current)); }

engine::Sequence LudoRoundController::CountUp(int target, int current) {
  double shown = current;
  // Points per second: from 500 to 900 it is 400 / 0.8 = 500. The running value is a double
  // because a small prize moves less than one point per frame: 10 points run at 12.5 a second, and
  // whole numbers would lose the fractions.
  const double rate = (target - current) / kCountSeconds;
  while (shown < target) {
    co_await engine::next_frame();
    shown += rate * app().clock().delta_time();
    // The last frame usually overshoots, so the shown value is capped at the target.
    if (MyPoints != nullptr) MyPoints->text = thousands(static_cast<int>(std::min<double>(shown, target)));
  }
  // Writes the exact total at the end, and also covers a target not above the current value, where
  // the loop never runs.
  if (MyPoints != nullptr) MyPoints->text = thousands(target);
  IncreaseCoin();
}

void LudoRoundController::IncreaseCoin() {
  Vibrate();
  if (CoinEffect == nullptr) return;
  // Switching off and on again restarts the effect if it is still showing from an earlier call.
  CoinEffect->set_active(false);
  CoinEffect->set_active(true);
  // The node is passed as an argument, not captured: the lambda object is gone after this
  // statement while the sequence still waits, and only parameters are copied into the sequence's
  // own frame.
  start_sequence([](engine::Node* effect) -> engine::Sequence {
    co_await engine::wait(1);
    effect->set_active(false);
  }(CoinEffect));
}

void LudoRoundController::CloseRankingPanel() {
  if (GameEndPopup != nullptr) {
    // The closing animation is played only from the open state, so a second tap during the closing
    // does not restart it.
    if (engine::Node* animation = GameEndPopup->find(names::kPopupAnimation))
      if (auto* animator = animation->get_component<ui::Animator>(); animator != nullptr && animator->current_state() == "PopupOpen")
        animator->play("PopupClose");
  }
  online->GameForceEnd();
  start_sequence(LeaveAfterClose());
}

engine::Sequence LudoRoundController::LeaveAfterClose() {
  // Gives the closing animation half a second before the scene goes away.
  co_await engine::wait(0.5);
  ExitGameScene();
}

void LudoRoundController::ExitGameScene() {
  // The count-down, the server and the player may all ask; the table is left once.
  if (leaving_) return;
  leaving_ = true;
  if (is_online(mode())) {
    online->LeaveGame();
    // Cancelling applies only to a player who leaves before the result popup is up; with the popup
    // open the game has already ended.
    if (GameEndPopup == nullptr || !GameEndPopup->active_self()) online->CancelGame();
  }
  // The menu is loaded directly only when there is no ad to show; otherwise the ad takes the place
  // of the scene change here.
  if (adsmanager != nullptr && app().services().ads->interstitial_ready()) {
    adsmanager->ShowInterstitial();
  } else {
    app().scenes().load("MenuScene");
  }
}

void LudoRoundController::Replay() {
  // Called for all seats, since ResumePlay ignores a seat that was not stopped and restarts the
  // dial only for the one holding the turn.
  for (LudoPlayerController* seat : PlayerControllers) seat->ResumePlay();
}

std::string LudoRoundController::pad(int n, int width) {
  const std::string text = std::to_string(n);
  // A negative width counts as 0, as converting it to an unsigned size would ask for an enormous
  // string. pad(7, 3) gives "007", and a number already wide enough is returned whole.
  const auto wanted = static_cast<std::size_t>(std::max(width, 0));
  return text.size() >= wanted ? text : std::string(wanted - text.size(), '0') + text;
}

std::string LudoRoundController::thousands(int n) {
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  std::string grouped = n < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: 1234567 gets one before
    // the 2 (six left) and one before the 5 (three left). The test on i keeps 123 from starting
    // with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace offlineplay
