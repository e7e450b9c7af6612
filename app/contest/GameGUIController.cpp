/*
 * Runs the table's turns, finishes and departures, keeping the seat views in step with the rules
 * state reached through LudoGameController. start builds the seats, starts the rules and waits for
 * enough ready players; after that SetTurn opens a turn for whichever seat the rules name, and
 * PassTurn leads back to it. A finish by the local player or the end of the rules' game opens the
 * end window, which FinishWindowActive keeps from being built twice. An index into playerObjects
 * is the rules' seat number, while slot is the seat's place on screen, counted from the local
 * player.
 */
#include "app/contest/GameGUIController.h"

#include <fmt/format.h>

#include <charconv>

#include "app/contest/GameDiceController.h"
#include "app/contest/GameFinishWindowController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/PlayerAvatarController.h"
#include "app/contest/PlayerInfoController.h"
#include "app/contest/SeatColours.h"
#include "app/contest/StaticStrings.h"
#include "app/contest/UpdatePlayerTimer.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {
namespace {

// The wait between two looks at the ready count in WaitForPlayers.
constexpr double kReadyPoll = 0.1;
constexpr const char* kMenuScene = "MenuScene";
// The place posted for a player who leaves before finishing.
constexpr int kLeaverPlace = 4;

// The room's member number of seat list entry j: 0 for a bot, a seat without one, or text that
// is not a number.
int ActorOf(const GameManager& session, std::size_t j) {
  if (j >= session.opponentsActorIds.size()) return 0;
  const std::string& text = session.opponentsActorIds[j];
  int actor = 0;
  // from_chars stops at the first character that is no digit, so "12a" would read as 12; comparing
  // end with the end of the text turns it into 0 instead.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), actor);
  return error == std::errc{} && end == text.data() + text.size() && actor > 0 ? actor : 0;
}

}  // namespace

GameGUIController* GameGUIController::Instance() { return engine::App::current().instances().get<GameGUIController>(); }

void GameGUIController::awake() { app().instances().set(this); }

void GameGUIController::on_destroy() { app().instances().clear_if(this); }

// Dereferences the instance unchecked, so the table controller must be registered before anything
// here calls Table().
LudoGameController& GameGUIController::Table() const { return *LudoGameController::Instance(); }

// Gives the index of the first seat with this id, or -1 when no seat has it.
int GameGUIController::GetPlayerPosition(const std::string& id) const {
  for (std::size_t s = 0; s < playerObjects.size(); ++s)
    if (playerObjects[s].id == id) return static_cast<int>(s);
  return -1;
}

// The order matters: SetUpSeats looks for myId among the seats, and StartTable needs the number of
// seats it built. If the rules refuse to start, the method returns before the waiting sequence
// begins, so no turn is opened.
void GameGUIController::start() {
  GameManager& session = GameManager::Of(app());
  myId = session.UserID;
  if (session.eventCounter.myID.empty()) session.eventCounter.myID = myId;
  session.eventCounter.autoMovesCount = EventCounter::kAutoMoves;
  SetUpSeats();
  const auto seats = static_cast<int>(playerObjects.size());
  const int first = session.firstPlayerInGame;
  if (auto started = Table().StartTable(session.mode, seats, first, session.tableSeed); !started) {
    app().log("the table cannot start: " + started.failure().message);
    return;
  }
  currentPlayerIndex = first;
  session.needToKillOpponentToEnterHome = session.mode != rules::contest::Variant::classic;
  requiredToStart = session.requiredPlayers;
  // Bots are counted as ready here, so WaitForPlayers only has to wait for the remaining seats.
  // With four required and three bots, one more ready player starts the game.
  for (const PlayerObject& seat : playerObjects)
    if (seat.isBot) ++session.readyPlayersCount;
  app().log(fmt::format("Ready players: {}", session.readyPlayersCount));
  CheckPlayersIfShouldFinishGame();
  start_sequence(WaitForPlayers());
}

void GameGUIController::SetUpSeats() {
  GameManager& session = *GameManager::Instance();
  playerObjects.clear();
  // Entries with an empty id are passed over, so seat numbers have no gaps and can differ from j.
  // Names and member numbers are still looked up by j, because those lists run alongside
  // opponentsIDs.
  for (std::size_t j = 0; j < session.opponentsIDs.size(); ++j) {
    if (session.opponentsIDs[j].empty()) continue;
    const std::string name = j < session.opponentsNames.size() ? session.opponentsNames[j] : std::string{};
    playerObjects.emplace_back(name, session.opponentsIDs[j], ActorOf(session, j));
  }
  ActivePlayersInRoom = static_cast<int>(playerObjects.size());
  // An id that is not at the table gives -1, which becomes seat 0.
  myIndex = std::max(0, GetPlayerPosition(myId));
  session.myPlayerIndex = myIndex;
  const auto seats = static_cast<int>(playerObjects.size());
  const SeatColours colours(session.selectColor, 0);
  // Walks the seats from the local one so that it lands in slot 0. With four seats and myIndex 2,
  // seats 2, 3, 0 and 1 take slots 0, 1, 2 and 3. With two seats the other player takes slot 2
  // rather than 1.
  for (int k = 0; k < seats; ++k) {
    PlayerObject& seat = playerObjects[static_cast<std::size_t>((myIndex + k) % seats)];
    seat.slot = seats == 2 ? k * 2 : k;
    seat.frame = app().find_anywhere(fmt::format("SeatSlot{}", seat.slot));
    engine::Node* timer = seat.frame != nullptr ? seat.frame->find("Timer") : nullptr;
    seat.timer = timer != nullptr ? timer->get_component<UpdatePlayerTimer>() : nullptr;
    if (seat.timer != nullptr) {
      seat.timer->myTimer = seat.slot == 0 && !seat.isBot;
      seat.timer->oppo = seat.slot;
    }
    // A seat without a frame stays in the game but has no dice or avatar to draw, which is why
    // later methods test these pointers before using them.
    if (seat.frame == nullptr) continue;
    engine::Node* dice = seat.frame->find("Dice");
    seat.dice = dice != nullptr ? dice->get_component<GameDiceController>() : nullptr;
    if (seat.dice != nullptr) {
      seat.dice->isMyDice = seat.slot == 0 && !seat.isBot;
      seat.dice->SetBackground(SeatColours::Paint(colours.OfSlot(seat.slot)));
    }
    // The seat's member number names its video tile once a call is set up.
    if (seat.actorId != 0) app().log(fmt::format("Active player index is : {}", (myIndex + k) % seats));
    seat.avatar = seat.frame->get_component<PlayerAvatarController>();
    if (seat.avatar != nullptr) seat.avatar->ShowSeat(seat.name, "avatar");
    seat.frame->set_active(true);
  }
}

// Both numbers are read again after each wait, so a player becoming ready or a departure that
// lowers requiredToStart can end the loop. AllPlayersReady is set before the first SetTurn, and
// SeatLeft relies on it to know that turns have begun.
engine::Sequence GameGUIController::WaitForPlayers() {
  GameManager& session = *GameManager::Instance();
  while (session.readyPlayersCount < requiredToStart) {
    app().log(fmt::format("Waiting for players {} - {}", session.readyPlayersCount, requiredToStart));
    co_await engine::wait(kReadyPoll);
  }
  AllPlayersReady = true;
  SetTurn();
}

UpdatePlayerTimer* GameGUIController::CurrentTimer() { return CurrentPlayer().timer; }

// Opens the turn of the seat the rules name, for a local player, a bot or a remote player. It does
// not advance the rules itself; it copies their turn into currentPlayerIndex and sets the dice,
// flags and timer to match.
void GameGUIController::SetTurn() {
  app().log("SET TURN CALLED");
  Table().TurnStarts();
  GameManager& session = *GameManager::Instance();
  session.yes = true;
  currentPlayerIndex = Table().Play().state().turn;
  PlayerObject& seat = CurrentPlayer();
  // A bot sitting at myIndex does not count as local, so its dice takes no tap.
  const bool local = !seat.isBot && currentPlayerIndex == myIndex;
  // Every dice is closed before one is opened, so the previous seat's dice cannot stay open beside
  // the new one.
  for (PlayerObject& other : playerObjects)
    if (other.dice != nullptr) other.dice->DisableShot();
  if (seat.dice != nullptr) seat.dice->EnableShot(local);
  if (local) {
    session.isMyTurn = true;
    Table().setMyTurn();
    isServer = true;
    StartTimer();
    return;
  }
  session.isMyTurn = false;
  Table().PlaySound(kOppoTurnSound);
  StartTimer();
  // Bots are played by this device, so the method ends here and does not go on to wait for an
  // opponent.
  if (seat.isBot) {
    app().log("Bot Turn");
    Table().BotTurn();
    return;
  }
  app().log("Opponent turn");
  isServer = false;
  Table().setOpponentTurn();
}

// The room is told before PassTurn, because SetTurn replaces currentPlayerIndex and local
// describes the seat whose turn is ending.
void GameGUIController::SendFinishTurn() {
  if (FinishWindowActive || ActivePlayersInRoom < 2 || Table().Play().over()) return;
  // The local player's turn ends here; the other devices hear it. Bots' turns end on every device.
  const bool local = !CurrentPlayer().isBot && currentPlayerIndex == myIndex;
  if (TableRoom* room = TableRoom::Instance(); room != nullptr && local) room->SendTurnEnd(myIndex);
  PassTurn();
}

// Repeats the checks of SendFinishTurn because TurnSkipped comes here directly.
void GameGUIController::PassTurn() {
  if (FinishWindowActive || ActivePlayersInRoom < 2 || Table().Play().over()) return;
  SetTurn();
}

void GameGUIController::SendSkipedTurn() {
  if (FinishWindowActive || ActivePlayersInRoom < 2) return;
  if (TableRoom* room = TableRoom::Instance()) room->SendSkip(myIndex);
  (void)Table().Play().Skip(currentPlayerIndex);
}

// The slot's counter goes up before the checks, so it also counts on devices that then leave the
// skip to the master client.
void GameGUIController::ChangeTurn(int oppoSlot) {
  if (oppoSlot == 1) ++cout1;
  if (oppoSlot == 2) ++cout;
  if (oppoSlot == 3) ++cout2;
  // Only the room's master client passes the turn of a silent seat; the others hear it.
  // Bots play on every device and never go silent.
  if (!GameManager::Instance()->roomOwner || FinishWindowActive || CurrentPlayer().isBot) return;
  if (TableRoom* room = TableRoom::Instance()) room->SendSkip(currentPlayerIndex);
  (void)Table().Play().Skip(currentPlayerIndex);
}

// Records the missed turn on the seat and its avatar before passing on, as PassTurn may do nothing
// once the game has ended.
void GameGUIController::TurnSkipped(int seat) {
  PlayerObject& skipped = playerObjects[static_cast<std::size_t>(seat)];
  ++skipped.timerMisseds;
  if (skipped.avatar != nullptr) skipped.avatar->ShowMissed(skipped.timerMisseds);
  PassTurn();
}

void GameGUIController::ShowChat(const ChatLine& line) {
  PlayerObject& seat = playerObjects[static_cast<std::size_t>(line.seat)];
  if (seat.avatar != nullptr) seat.avatar->ShowChat(line.phrase, line.emoji);
}

// ShowPlayerInfo is given the slot on screen, not the seat number. An id that is not at the table
// is still stored in CurrentPlayerID, but opens nothing.
void GameGUIController::ButtonClick(const std::string& id) {
  CurrentPlayerID = id;
  const int seat = GetPlayerPosition(id);
  if (seat < 0) return;
  if (engine::Node* window = app().find_anywhere("PlayerInfo"))
    if (auto* info = window->get_component<PlayerInfoController>())
      info->ShowPlayerInfo(playerObjects[static_cast<std::size_t>(seat)].slot);
}

void GameGUIController::TIPButton() {
  if (engine::Node* tips = app().find_anywhere("TipPanel")) tips->set_active(!tips->active_self());
}

// Does nothing when there is no Android service.
void GameGUIController::ShareWithStoreLink(const std::string& text) {
  if (auto& android = app().services().android) android->share_text("Ludo Zenpar", "Share Via", text + " " + StaticStrings::StoreLink());
}

void GameGUIController::FacebookShare() { ShareWithStoreLink(StaticStrings::facebookShareLinkTitle); }

void GameGUIController::ShareScreenShot() { ShareWithStoreLink(StaticStrings::ShareScreenShotText); }

// Plays one step for the local player and tells whether the table accepted it. A highlighted pawn
// is moved first; without one the dice is rolled, unless autoMoved is set.
bool GameGUIController::AutoPlay(bool autoMoved) {
  LudoGameController& table = Table();
  const std::uint8_t highlighted = table.highlighted();
  // Each bit of highlighted stands for one pawn and the lowest set bit wins: binary 0110 moves
  // pawn 1 and leaves pawn 2.
  for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p)
    if ((highlighted >> p & 1) != 0) return table.MakeMove(p).ok();
  if (autoMoved) return false;
  return table.AutoDiceRollCustom().ok();
}

void GameGUIController::TakeOutOfGame() { LeaveGame(true); }

// Comparing addresses picks out the current seat, so its timer alone is shown and restarted while
// the others are hidden.
void GameGUIController::StartTimer() {
  for (PlayerObject& seat : playerObjects) {
    if (seat.timer == nullptr) continue;
    const bool current = &seat == &CurrentPlayer();
    seat.timer->node().set_active(current);
    if (current) seat.timer->restartTimer();
  }
}

void GameGUIController::StopTimers() {
  for (PlayerObject& seat : playerObjects)
    if (seat.timer != nullptr) seat.timer->node().set_active(false);
}

// CurrentTimer is null for a seat whose frame or timer node was not found, and then there is
// nothing to pause.
void GameGUIController::PauseTimers() {
  if (UpdatePlayerTimer* timer = CurrentTimer()) timer->Pause();
}

void GameGUIController::restartTimer() {
  if (UpdatePlayerTimer* timer = CurrentTimer()) timer->restartTimer();
}

void GameGUIController::FinishedGame(int seat) {
  // The id is compared as well as the index, because myIndex falls back to 0 when the local id is
  // not at the table, and seat 0 is then somebody else.
  const bool me = playerObjects[static_cast<std::size_t>(seat)].id == myId && seat == myIndex;
  // iFinished is still false at the first local finish and is set by SetFinishGame below, so the
  // room is told once.
  if (TableRoom* room = TableRoom::Instance(); room != nullptr && me && !iFinished) room->SendFinished(myId);
  SetFinishGame(seat, me);
}

void GameGUIController::SetFinishGame(int seat, bool me) {
  if (me && iFinished) return;
  if (seat < 0 || seat >= static_cast<int>(playerObjects.size())) {
    app().log("SET FINISH for a seat not at the table");
    return;
  }
  // The finish is heard from the room and seen in the move; it counts once.
  if (std::find(playersFinished.begin(), playersFinished.end(), seat) != playersFinished.end()) return;
  app().log("SET FINISH");
  --ActivePlayersInRoom;
  playersFinished.push_back(seat);
  // The place is the length of the list after adding this seat: with one earlier finisher it is 2.
  const auto place = playersFinished.size();
  PlayerObject& finisher = playerObjects[static_cast<std::size_t>(seat)];
  if (finisher.avatar != nullptr) finisher.avatar->setPositionSprite(static_cast<int>(place));
  if (finisher.dice != nullptr) finisher.dice->node().set_active(false);
  if (me) {
    iFinished = true;
    position = std::to_string(place);
    app().log("position: " + position);
    app().log("set finish call finish turn");
    ShowGameFinishWindow();
    if (place == 1) Table().PlaySound(kWinSound);
    // The others play on: the end window offers the tips while they do.
    if (ActivePlayersInRoom > 1)
      if (engine::Node* tip = app().find_anywhere("TipButton")) tip->set_active(true);
  }
  CheckPlayersIfShouldFinishGame();
}

void GameGUIController::CheckPlayersIfShouldFinishGame() {
  app().log("Custom debug: checkplayerifshouldfinishgame called in gameguicontroller");
  if (FinishWindowActive) return;
  // started() is tested first so that Play() is not asked about a game that has not begun.
  if (Table().started() && Table().Play().over()) StopAndFinishGame();
}

void GameGUIController::StopAndFinishGame() {
  StopTimers();
  GameManager::Instance()->yes = false;
  ShowGameFinishWindow();
}

// The flag is set before anything is drawn, so later calls return at once.
void GameGUIController::ShowGameFinishWindow() {
  if (FinishWindowActive) return;
  FinishWindowActive = true;
  StopTimers();
  // The rules' finishing order is the window's: the seats that have finished, every seat once
  // the game is over.
  playersFinished = Table().Play().state().finishing();
  std::vector<FinishRow> rows;
  for (std::size_t place = 0; place < playersFinished.size(); ++place) {
    const PlayerObject& seat = playerObjects[static_cast<std::size_t>(playersFinished[place])];
    rows.push_back({seat.name, "avatar", playersFinished[place] == myIndex && !seat.isBot});
    // An avatar already marked as finished keeps the place it shows; the others get theirs from
    // the rules' order, counted from 1.
    if (seat.avatar != nullptr && !seat.avatar->finished) seat.avatar->setPositionSprite(static_cast<int>(place + 1));
  }
  if (engine::Node* window = app().find_anywhere("GameFinishWindow"))
    if (auto* finish = window->get_component<GameFinishWindowController>()) finish->showWindow(rows, prizes);
}

// memberName is matched against the seat ids. A name not at the table, or a seat no longer
// playing, has nothing to give up in the rules, so only the end of the game is checked.
void GameGUIController::PlayerLeftRoom(const std::string& memberName) {
  app().log("Player disconnected: " + memberName);
  const int seat = GetPlayerPosition(memberName);
  if (seat < 0 || !Table().Play().state().seat(seat).playing()) {
    CheckPlayersIfShouldFinishGame();
    return;
  }
  (void)Table().Play().Leave(seat);
}

void GameGUIController::SeatLeft(int seat) {
  PlayerObject& gone = playerObjects[static_cast<std::size_t>(seat)];
  // Lowered even when the end window is up, so WaitForPlayers does not hold out for a player who
  // has gone.
  --requiredToStart;
  if (FinishWindowActive) return;
  --ActivePlayersInRoom;
  app().log(fmt::format("Active players: {}", ActivePlayersInRoom));
  if (gone.avatar != nullptr) {
    if (!gone.avatar->finished) Table().PlaySound(kLeftSound);
    gone.avatar->PlayerLeftRoom();
  }
  if (gone.dice != nullptr) gone.dice->node().set_active(false);
  if (Table().Play().over()) {
    CheckPlayersIfShouldFinishGame();
    return;
  }
  // A new turn is needed only if the departed seat held the current one. Before AllPlayersReady is
  // set, WaitForPlayers opens the first turn itself.
  if (seat == currentPlayerIndex && AllPlayersReady) SetTurn();
}

// True tells the caller to stop: a player who has finished and asks with finishWindow false gets
// the end window instead of leaving.
bool GameGUIController::LeaveFirstShowsWindow(bool finishWindow) {
  if (!iFinished || finishWindow) return false;
  ShowGameFinishWindow();
  return true;
}

void GameGUIController::LeaveRoom() {
  const rules::contest::GameState& state = Table().Play().state();
  // The seat is given up in the rules only while it is still playing, so a finished player is not
  // also recorded as leaving.
  if (state.phase != rules::contest::Phase::over && state.seat(myIndex).playing()) (void)Table().Play().Leave(myIndex);
  if (TableRoom* room = TableRoom::Instance()) room->LeaveTheRoom();
}

void GameGUIController::BackToMenu() {
  engine::Preferences& prefs = app().prefs();
  // The count defaults to 1, so the first game stored on a device writes 2.
  prefs.set_int(GameManager::kGamesPlayed, prefs.get_int(GameManager::kGamesPlayed, 1) + 1);
  LeaveRoom();
  GameManager::Instance()->resetAllData();
  app().scenes().load(kMenuScene);
}

// Leaves for the menu and then posts place 4, replacing any place stored before; LeaveGame1 leaves
// position alone.
void GameGUIController::LeaveGame(bool finishWindow) {
  app().log("custom debug: LeaveGame, line 1679, gameGUI, called");
  if (LeaveFirstShowsWindow(finishWindow)) return;
  BackToMenu();
  position = std::to_string(kLeaverPlace);
}

void GameGUIController::LeaveGame1(bool finishWindow) {
  if (LeaveFirstShowsWindow(finishWindow)) return;
  BackToMenu();
}

// Unlike the other two, this neither counts the game nor loads the menu scene. LogOut is set after
// the session reset, so it ends up true whatever the reset clears.
void GameGUIController::LeaveGame2(bool finishWindow) {
  if (LeaveFirstShowsWindow(finishWindow)) return;
  LeaveRoom();
  GameManager& session = *GameManager::Instance();
  session.ResetALLData();
  session.eventCounter.LogOut = true;
}

}  // namespace contest
