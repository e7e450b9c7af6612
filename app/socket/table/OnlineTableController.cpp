/*
 * Keeps this device's table in step with the game server. Server events come in through the
 * channel, are parsed into typed messages, and either drive the table's play (turn, roll, move,
 * whole position) or change what the screen shows, while the player's own actions go out as
 * requests. Messages name members, so names are turned into seat numbers through lists that
 * TurnMemberList has rotated to put the player first. The last die received is held in serverDie_
 * and is what the play gets when it draws. A per-frame watch notices a dropped connection and
 * starts a count that leaves the table unless a reconnect result stops it.
 */
#include "app/socket/table/OnlineTableController.h"

#include <boost/json/serialize.hpp>
#include <cmath>
#include <utility>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/ImageDownload.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/session/PlayerRecord.h"
#include "app/socket/session/ProfileDetails.h"
#include "app/socket/table/TableChannel.h"
#include "app/socket/table/TableNames.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/LobbyResults.h"

namespace offlineplay {
namespace {

namespace ev = protocol::socket::event;

// Seconds between starting a missed roll and playing the missed move that depends on it, in
// ReplayMissedTurn.
constexpr double kReplayAfterRoll = 4;
// How long an announced move waits for this device's replay of its roll to end.
constexpr double kRollWait = 10;

// The automatic-play flag travels as text; OnAutoResult compares the answer with the same kTrue.
const char* bool_text(bool on) { return on ? protocol::socket::kTrue : protocol::socket::kFalse; }

}  // namespace

OnlineTableController::OnlineTableController() = default;
OnlineTableController::~OnlineTableController() = default;

// Rotates the list so that `me` comes first and the others keep their circular order. With A, B,
// C, D and me = C, mine is 2, the members become C, D, A, B and firstTurnId is (4 - 2) % 4 = 2,
// the new place of A, who headed the list before.
TurnedMembers OnlineTableController::TurnMembers(const std::vector<UserInfo>& users, const std::string& me) {
  TurnedMembers turned;
  std::size_t mine = 0;
  while (mine < users.size() && users[mine].name != me) ++mine;
  // A name that is not in the list leaves the order as it was, with the first turn at seat 0.
  if (mine == users.size()) mine = 0;
  for (std::size_t k = 0; k < users.size(); ++k) turned.members.push_back(users[(mine + k) % users.size()]);
  // The empty check avoids a modulo by zero; the modulo itself turns the unrotated case, size - 0,
  // into seat 0.
  turned.firstTurnId = users.empty() ? 0 : static_cast<int>((users.size() - mine) % users.size());
  return turned;
}

// Fills only those screen parts that are still null, so references set beforehand are kept. The
// channel is created here, and everything that registers or sends needs it.
void OnlineTableController::awake() {
  table_ = node().get_component<LudoRoundController>();
  session_ = GameManager::Instance();
  channel_ = std::make_unique<TableChannel>(app());
  if (DisconnectedPanel == nullptr) DisconnectedPanel = app().find(names::kDisconnectedPanel);
  if (engine::Node* camera = app().find(names::kCamera)) {
    if (Timer == nullptr)
      if (engine::Node* count = camera->find_path(names::kCountdown)) Timer = count->get_component<ui::Label>();
    if (log == nullptr)
      if (engine::Node* line = camera->find_path(names::kLog)) log = line->get_component<ui::Label>();
  }
}

bool OnlineTableController::online() const { return session_ != nullptr && is_online(session_->_Wifi); }

// The argument is ignored: the first seat follows from the rotation done in TurnMemberList.
int OnlineTableController::firstSeat(int) { return firstTurnId; }

// Hands the play the die last received from the server and leaves the dice block untouched, so
// serverDie_ must be set before anything that can lead to a draw.
rules::socket::DieDraw OnlineTableController::draw(rules::socket::DiceBlock&) {
  // The server's die is not counted in blocks of three: the server drew it.
  return {serverDie_, false, false};
}

// at() makes an index without a seat throw instead of reading past the list.
LudoPlayerController& OnlineTableController::Seat(int index) const {
  return *table_->PlayerControllers.at(static_cast<std::size_t>(index));
}

// Seat of a member still in the game. Someone who has left gets no seat here, so later turns,
// rolls and moves in that name are ignored by the handlers that ask.
std::optional<int> OnlineTableController::SeatOf(const std::string& name) const {
  if (leftMembers_.contains(name)) return std::nullopt;
  const auto& users = session_->Users;
  const std::size_t seats = std::min(users.size(), table_->PlayerControllers.size());
  for (std::size_t i = 0; i < seats; ++i)
    if (users[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

// Unlike SeatOf, this searches the table's details and still finds a member who has left.
// OnTableState and ReplayMissedTurn look names up this way.
std::optional<int> OnlineTableController::SeatByDetail(const std::string& name) const {
  const auto& details = table_->UserDetails;
  for (std::size_t i = 0; i < details.size(); ++i)
    if (details[i].username == name) return static_cast<int>(i);
  return std::nullopt;
}

// Saves the list as it arrived, then replaces the session's users with the rotated one. Run it
// once per list: on a list already rotated the player is at index 0, so firstTurnId would become 0
// and the real first seat would be lost.
void OnlineTableController::TurnMemberList() {
  buffUsers = session_->Users;
  if (!buffUsers.empty()) firstUser = buffUsers.front();
  TurnedMembers turned = TurnMembers(buffUsers, session_->UserName);
  firstTurnId = turned.firstTurnId;
  session_->Users = std::move(turned.members);
}

void OnlineTableController::Begin() {
  socketID = channel_->session_id();
  if (!online()) {
    // The computer seats of a search's fallback are nobody's; the player's own card still
    // shows the server's figures.
    if (session_->Online_Bot_Mode) AskOwnFigures();
    return;
  }
  // Handlers are registered before the requests below are sent, so each reply finds its handler.
  RegisterHandlers();
  for (const UserDetail& detail : table_->UserDetails)
    if (!detail.username.empty()) GetUserInfo(detail.username);
  watching_ = true;
}

// The registered callbacks hold `this`, so they must be gone before the component is.
void OnlineTableController::on_destroy() { RemoveHandlers(); }

void OnlineTableController::RemoveHandlers() { channel_->clear(); }

// Registers just the one handler this reply needs; the room's events stay unheard in a game that
// is not online.
void OnlineTableController::AskOwnFigures() {
  Handle(ev::GET_USERINFO_RESULT, &OnlineTableController::OnUserInfoResult);
  GetUserInfo(session_->UserName);
}

// Goes through the users rather than the set, so the names come out in seat order whatever the
// order of leaving.
std::vector<std::string> OnlineTableController::LeftMembers() const {
  std::vector<std::string> left;
  for (const UserInfo& user : session_->Users)
    if (leftMembers_.contains(user.name)) left.push_back(user.name);
  return left;
}

// ---- handlers ----

template <class M>
void OnlineTableController::Handle(const char* event, void (OnlineTableController::*handling)(const M&)) {
  // The callback parses the raw JSON into M before the member function runs. A message that cannot
  // be read is logged and dropped, so handlers only ever see complete values.
  channel_->on(event, [this, handling](const std::string& name, const boost::json::object& data) {
    app().log(fmt::format("{} <== SOCKET RECIEVED {}", name, boost::json::serialize(data)));
    const auto read = protocol::socket::read<M>(data);
    if (!read) {
      app().log(fmt::format("{} dropped: {}", name, read.error()));
      return;
    }
    (this->*handling)(read.value());
  });
}

void OnlineTableController::RegisterHandlers() {
  Handle(ev::RECONNECT_RESULT, &OnlineTableController::OnReconnectResult);
  Handle(ev::REQ_TURNUSER_RESULT, &OnlineTableController::OnTurnUserResult);
  Handle(ev::REQ_ROLL_DICE_RESULT, &OnlineTableController::OnRollDiceResult);
  Handle(ev::REQ_MOVE_TOKEN_RESULT, &OnlineTableController::OnMoveTokenResult);
  Handle(ev::REQ_LEAVE_ROOM_RESULT, &OnlineTableController::OnLeaveRoomResult);
  Handle(ev::REQ_AUTO_RESULT, &OnlineTableController::OnAutoResult);
  Handle(ev::GAME_END, &OnlineTableController::OnGameEnd);
  Handle(ev::GET_USERINFO_RESULT, &OnlineTableController::OnUserInfoResult);
  Handle(ev::REQ_UPDATE_USERINFO_RESULT, &OnlineTableController::OnUpdateUserInfoResult);
  Handle(ev::REQ_PAUSE_RESULT, &OnlineTableController::OnPauseResult);
  Handle(ev::REQ_RESUME_RESULT, &OnlineTableController::OnResumeResult);
  Handle(ev::EXIT_GAME, &OnlineTableController::OnExitGame);
  Handle(ev::TABLE_STATE, &OnlineTableController::OnTableState);
}

// Takes over the server's word on whose turn it is and which die it carries. Both are stored even
// when the name has no seat, since later checks compare against turnuser; the play follows only a
// seated holder.
void OnlineTableController::OnTurnUserResult(const protocol::socket::TurnUserResult& result) {
  if (table_->Loading != nullptr) table_->Loading->set_active(false);
  turnuser = result.turnuser;
  serverDie_ = result.dice;
  const auto holder = SeatOf(turnuser);
  // Resets the dice of all seats but the holder's, or of all seats when there is no holder. The
  // loop ends at the number of users, so controllers without a member are not touched.
  for (int i = 0; i < static_cast<int>(table_->PlayerControllers.size()); ++i) {
    if (i >= static_cast<int>(session_->Users.size())) break;
    if (!holder || i != *holder) Seat(i).Dice_Init();
  }
  if (!holder) return;
  if (auto followed = table_->Play().FollowServerTurn(*holder); !followed)
    app().log(fmt::format("{} not followed: {}", ev::REQ_TURNUSER_RESULT, followed.error()));
}

void OnlineTableController::OnRollDiceResult(const protocol::socket::RollDiceResult& result) {
  const auto seat = SeatOf(result.roller);
  if (!seat) return;
  serverDie_ = result.dice;
  // Only the turn's holder rolls; a table that had not given it the turn yet does now.
  if (table_->TurnId() != *seat) {
    // TurnOff acts on the seat holding the turn, so it has to come before FollowServerTurn changes
    // the holder. If the play refuses the turn, no roll is started.
    table_->TurnOff();
    if (auto followed = table_->Play().FollowServerTurn(*seat); !followed) return;
  }
  table_->RollFor(*seat);
}

// The move is replayed in a sequence because it can arrive while the roll before it is still being
// animated here. An unreadable status is logged and dropped.
void OnlineTableController::OnMoveTokenResult(const protocol::socket::MoveTokenResult& result) {
  const auto seat = SeatOf(result.mover);
  if (!seat) return;
  const auto status = protocol::socket::TablePositions::read_status(result.status);
  if (!status) return app().log(fmt::format("{} dropped: {}", ev::REQ_MOVE_TOKEN_RESULT, status.error()));
  start_sequence(ReplayMove(*seat, {*status, result.path}));
}

// Takes the move by value: the coroutine goes on after the caller's message has gone.
engine::Sequence OnlineTableController::ReplayMove(int seat, protocol::socket::ClientMove move) {
  // The roll this move plays may still be rolling here: the move waits for its result.
  const TablePlay& play = table_->Play();
  // Remembers which position the move was announced for. If OnTableState puts the table back
  // during the wait, the count differs and the move is dropped rather than played on a position it
  // does not belong to.
  const unsigned restores = restores_;
  // A wait begun at 42 s ends at 52 s at the latest. The move is then tried anyway, and the log
  // records it if the table cannot play it.
  const double until = app().clock().time() + kRollWait;
  while (!(play.rolled() && play.turn() == seat && play.state().phase == rules::socket::Phase::awaitingMove) &&
         app().clock().time() < until)
    co_await engine::next_frame();
  if (restores != restores_) co_return;
  if (!table_->ReplayMove(seat, move))
    app().log(fmt::format("move {} {} of seat {} could not be replayed",
                          protocol::socket::TablePositions::status_name(move.status), move.path, seat));
}

// Plays a move at once, without ReplayMove's wait, so the caller must see to it that the roll has
// ended. False for an unknown status or when no pawn moves.
bool OnlineTableController::PlayMove(int seat, const std::string& status, int path) {
  const auto named = protocol::socket::TablePositions::read_status(status);
  return named && table_->ReplayMove(seat, {*named, path});
}

// The seat must be found before the name goes into leftMembers_, because SeatOf answers nothing
// afterwards. That also makes a repeated message harmless. The user stays in the session's list,
// so the other seat numbers do not shift.
void OnlineTableController::OnLeaveRoomResult(const protocol::socket::UserMessageResult& result) {
  if (result.result != protocol::socket::kSuccess) return;
  const auto seat = SeatOf(result.username);
  if (!seat) return;
  leftMembers_.insert(result.username);
  LudoPlayerController& gone = Seat(*seat);
  if (engine::Node* mark = gone.node().find(names::kLeave)) mark->set_active(true);
  gone.TurnOff();
}

void OnlineTableController::OnAutoResult(const protocol::socket::AutoResult& result) {
  if (result.user != session_->UserName) return;
  // Seat 0 is the player's own after the rotation.
  Seat(0).isAUTO = result.auto_ == protocol::socket::kTrue;
}

void OnlineTableController::OnGameEnd(const protocol::socket::EmptyResult&) {
  // Comes before the check below, so the notice goes away even when the game is already settled.
  HideNotice();
  // A game already settled here is not settled twice.
  if (static_cast<int>(table_->Ranking.size()) >= table_->playerCount) return;
  for (int i = 0; i < table_->playerCount; ++i) table_->Ranking.push_back(i);
  table_->ShowRankResult();
}

// The player's own figures are taken before the seat search, so they are updated even when no seat
// carries the name, as can happen in a game against computer seats.
void OnlineTableController::OnUserInfoResult(const protocol::socket::UserInfoResult& result) {
  if (result.result != protocol::socket::kSuccess) return;
  const protocol::socket::Profile& profile = result.profile;
  if (profile.username == session_->UserName) TakeOwnFigures(profile);
  auto& details = table_->UserDetails;
  for (std::size_t i = 0; i < details.size(); ++i) {
    if (details[i].username != profile.username) continue;
    details[i] = detail_of(profile);
    // UserDetails and PlayerControllers share the seat index.
    if (ui::Sprite* photo = table_->PlayerControllers[i]->Photo) ImageDownload::Show(photo->node(), profile.photo, "");
    return;
  }
}

void OnlineTableController::TakeOwnFigures(const protocol::socket::Profile& profile) {
  // The balance and the counters shown are the server's, whatever this device worked out.
  take_profile(session_->account, detail_of(profile));
  if (table_->MyPoints != nullptr) table_->MyPoints->text = LudoRoundController::thousands(session_->Points);
}

void OnlineTableController::OnUpdateUserInfoResult(const protocol::socket::EmptyResult&) {
  app().log(fmt::format("{} : {{}}", ev::REQ_UPDATE_USERINFO_RESULT));
}

// Another room's pause, or one arriving under the end popup, is ignored. False selects the
// opponent's message in the notice.
void OnlineTableController::OnPauseResult(const protocol::socket::RoomRef& room) {
  if (EndPopupShown() || room.roomid != session_->RoomID) return;
  ShowNotice(false);
  StopPlay();
}

// Undoes OnPauseResult under the same conditions; Replay resumes the dials that StopPlay halted.
void OnlineTableController::OnResumeResult(const protocol::socket::RoomRef& room) {
  if (EndPopupShown() || room.roomid != session_->RoomID) return;
  HideNotice();
  table_->Replay();
}

void OnlineTableController::OnExitGame(const protocol::socket::EmptyResult&) {
  HideNotice();
  table_->ExitGameScene();
}

// Answers a refused request by putting the whole table back to the server's position. Stage and
// position are both read before anything changes, so a message that fails to parse leaves the
// table as it is.
void OnlineTableController::OnTableState(const protocol::socket::TableStateResult& result) {
  if (result.roomid != session_->RoomID || !table_->started()) return;
  const auto refuse = [&](const std::string& why) { app().log(fmt::format("{} not put back: {}", ev::TABLE_STATE, why)); };
  const auto stage = protocol::socket::TablePositions::read_stage(result.stage);
  if (!stage) return refuse(stage.error());
  auto position = protocol::socket::TablePositions::read(result, table_->state().variant, table_->playerCount,
                                                          [this](const std::string& name) { return SeatByDetail(name); });
  if (!position) return refuse(position.error());
  app().log(fmt::format("{} refused: {}; the table is put back as the server has it", result.refused, result.reason));
  // The new die must be in place before Restore, which may draw; the old one is kept to be put
  // back if the play refuses the position.
  const int given = std::exchange(serverDie_, result.dice);
  // Tells moves waiting in ReplayMove that their position has been replaced.
  ++restores_;
  if (auto restored = table_->Play().Restore(std::move(position).value(), *stage, result.dice); !restored) {
    serverDie_ = given;
    return refuse(restored.error());
  }
  if (table_->Loading != nullptr) table_->Loading->set_active(false);
}

// Stops the count that would leave the table, resumes play if the message is for this room, and
// lets the device that came back catch up on what it missed. A player whose own turn it was, as
// last known here, has nothing to replay.
void OnlineTableController::OnReconnectResult(const protocol::socket::ReconnectResult& result) {
  if (countdown_ != 0) stop_sequence(countdown_);
  countdown_ = 0;
  // A stopped count would otherwise stay on screen at its last value.
  if (Timer != nullptr) Timer->node().set_active(false);
  if (result.roomid == session_->RoomID) {
    table_->Replay();
    HideNotice();
  }
  if (result.reconnecter == session_->UserName && result.reconnecter != turnuser)
    start_sequence(ReplayMissedTurn(result));
}

// Catches up on the roll and, if the last mover is still the turn's holder known here, on the move
// as well. The result is copied because the sequence outlives the message.
engine::Sequence OnlineTableController::ReplayMissedTurn(protocol::socket::ReconnectResult result) {
  co_await engine::next_frame();
  // The session may have changed rooms during the frame just waited.
  if (session_->RoomID != result.roomid) co_return;
  const bool moved = turnuser == result.mover;
  const auto seat = SeatByDetail(moved ? result.mover : turnuser);
  if (!seat) co_return;
  // A die still in its initial state is taken as a roll this device has not played.
  const bool rollMissed = Seat(*seat).isCheckInit();
  if (rollMissed) table_->RollFor(*seat);
  // Without a matching mover or a named pawn there is only the roll to catch up on.
  if (!moved || result.path == protocol::socket::kNoPawn) co_return;
  const bool start = result.status == protocol::socket::kStartMove;
  if (!start && result.status != protocol::socket::kPathMove) co_return;
  // PlayMove does not wait for the die, so the pause has to happen here. When the roll was already
  // played, the move follows directly.
  if (rollMissed) co_await engine::wait(kReplayAfterRoll);
  if (log != nullptr) {
    log->text += start ? "@ start move" : "@ path move";
    if (rollMissed) log->text += fmt::format(" after dice@{}", table_->MoveSteps());
  }
  PlayMove(*seat, result.status, result.path);
}

// ---- connection watch ----

void OnlineTableController::update(double) {
  if (watching_) WatchConnection();
}

// Acts only when the state changes, by comparing the channel with isConnected; a steady connection
// or a lasting outage does nothing further each frame.
void OnlineTableController::WatchConnection() {
  const bool up = channel_->connected();
  if (!up && isConnected) {
    isConnected = false;
    if (!EndPopupShown()) StopPlay();
    start_sequence(ShowNoticeLater(true));
    // At most one count runs at a time. The connection's return does not stop it:
    // OnReconnectResult does, so a server that stays silent still leads to leaving the table.
    if (countdown_ == 0) countdown_ = start_sequence(CountDown());
  } else if (up && !isConnected) {
    isConnected = true;
    // The request carries the session id held so far; the sequence started next replaces it with
    // the channel's current id a frame later. Swapping the two steps could lose the old id.
    EmitReconnect();
    start_sequence(TakeSessionIdLater());
  }
}

engine::Sequence OnlineTableController::ShowNoticeLater(bool own) {
  co_await engine::next_frame();
  ShowNotice(own);
}

engine::Sequence OnlineTableController::TakeSessionIdLater() {
  co_await engine::next_frame();
  socketID = channel_->session_id();
}

// Counts up by frame time and leaves the table at the limit. The rounded value is both shown and
// tested: 7.4 s shows 00:07, 7.5 s shows 00:08, and a limit of 30 is reached at 29.5 s.
engine::Sequence OnlineTableController::CountDown() {
  if (Timer != nullptr) Timer->node().set_active(true);
  double elapsed = 0;
  for (;;) {
    co_await engine::next_frame();
    elapsed += app().clock().delta_time();
    const int shown = static_cast<int>(std::lround(elapsed));
    if (Timer != nullptr) Timer->text = "00:" + LudoRoundController::pad(shown, 2);
    if (shown >= countdownLimit) break;
  }
  // Cleared first, so the handle no longer refers to a count that has ended.
  countdown_ = 0;
  table_->ExitGameScene();
}

// One panel holds both messages; `own` chooses between the player's connection and the opponent's,
// and exactly one is switched on.
void OnlineTableController::ShowNotice(bool own) {
  if (DisconnectedPanel == nullptr) return;
  DisconnectedPanel->set_active(true);
  if (engine::Node* mine = DisconnectedPanel->find(names::kMyConnectError)) mine->set_active(own);
  if (engine::Node* other = DisconnectedPanel->find(names::kOpponentConnectError)) other->set_active(!own);
}

void OnlineTableController::HideNotice() {
  if (DisconnectedPanel != nullptr) DisconnectedPanel->set_active(false);
}

bool OnlineTableController::EndPopupShown() const {
  return table_->GameEndPopup != nullptr && table_->GameEndPopup->active_self();
}

// Halts every seat; the table's Replay resumes them.
void OnlineTableController::StopPlay() {
  for (LudoPlayerController* seat : table_->PlayerControllers) seat->Stopplay();
}

void OnlineTableController::on_application_pause(bool paused) {
  if (online()) OnApplicationPause(paused);
}

// Going to the background shows the notice here and tells the room; coming back does the reverse.
// The other side of this is OnPauseResult and OnResumeResult.
void OnlineTableController::OnApplicationPause(bool paused) {
  if (paused) {
    ShowNotice(true);
  } else {
    HideNotice();
  }
  channel_->send(paused ? ev::REQ_PAUSE : ev::REQ_RESUME, protocol::socket::RoomRef{session_->RoomID});
}

// ---- requests ----

void OnlineTableController::SetTurnUser(int dice) {
  channel_->send(ev::REQ_TURNUSER, protocol::socket::TurnUserRequest{session_->RoomID, dice, session_->UserName});
}

// Announces a roll only when the server's last named holder is the player, so rolls replayed for
// other seats are not sent back. The value sent is the server's own die.
void OnlineTableController::Roll_Event() {
  if (turnuser != session_->UserName) return;
  app().log(turnuser + " Roll Dice ");
  channel_->send(ev::REQ_ROLL_DICE, protocol::socket::RollDiceRequest{session_->RoomID, turnuser, serverDie_});
}

// Sends a pawn's move out of the yard, and only in the player's own turn; the log notes a call at
// another time.
void OnlineTableController::Move_StartToken_Event(int tokenIndex) {
  if (turnuser != session_->UserName) {
    app().log("Check turnuser logic again");
    return;
  }
  channel_->send(ev::REQ_MOVE_TOKEN,
                 protocol::socket::MoveTokenRequest{session_->RoomID, turnuser, tokenIndex, protocol::socket::kStartMove});
}

void OnlineTableController::Move_Token_Event(int tokenIndex) {
  if (turnuser != session_->UserName && table_->TurnId() != 0) {
    app().log("Check turnuser logic again");
    return;
  }
  channel_->send(ev::REQ_MOVE_TOKEN,
                 protocol::socket::MoveTokenRequest{session_->RoomID, turnuser, tokenIndex, protocol::socket::kPathMove});
}

void OnlineTableController::ChangeAutoStatus(bool isAuto) {
  channel_->send(ev::REQ_AUTO, protocol::socket::AutoRequest{session_->RoomID, session_->UserName, bool_text(isAuto)});
}

void OnlineTableController::GetUserInfo(const std::string& username) {
  channel_->send(ev::REQ_USER_INFO, protocol::socket::UserRequest{username});
}

// Sends the record built from the session as it stands, so counters must be changed before this
// call.
void OnlineTableController::UpdateUserInfo() { channel_->send(ev::REQ_UPDATE_USERINFO, PlayerRecord(*session_)); }

void OnlineTableController::AddGameHistory(int point) {
  channel_->send(ev::REQ_GAME_HIST, protocol::socket::GameHistoryRequest{session_->UserName, point});
}

void OnlineTableController::LeaveGame() {
  channel_->send(ev::REQ_LEAVE_ROOM, protocol::socket::LeaveRoomRequest{session_->RoomID, session_->UserName});
}

void OnlineTableController::GameForceEnd() {
  HideNotice();
  channel_->send(ev::Game_Fore_End, protocol::socket::RoomRef{session_->RoomID});
}

void OnlineTableController::EmitReconnect() {
  channel_->send(ev::RECONNECTED, protocol::socket::ReconnectedRequest{session_->RoomID, session_->UserName, socketID});
}

// ---- records ----

void OnlineTableController::RecordResult(int prize) {
  GameManager& s = *session_;
  if (prize < 1) {
    s.WonStreaks.current = 0;
  } else {
    // Wins in a private room count as games with friends, all others as online games.
    HistoryPlay& games = s._Wifi == WIFI::privateRoom ? s.Friend_Multiplayer : s.Online_Multiplayer;
    ++games.won;
    ++s.WonStreaks.current;
    s.WonStreaks.best = std::max(s.WonStreaks.best, s.WonStreaks.current);
  }
  s.TokensCaptued.mine += Seat(0).captured_mine();
  s.TokensCaptued.opponents += Seat(0).captured_opponent();
  UpdateUserInfo();
}

// Books an abandoned game: the streak is broken but the captures made so far still count. Calling
// it as well as RecordResult for one game would add those captures twice.
void OnlineTableController::CancelGame() {
  GameManager& s = *session_;
  s.WonStreaks.current = 0;
  s.TokensCaptued.mine += Seat(0).captured_mine();
  s.TokensCaptued.opponents += Seat(0).captured_opponent();
  UpdateUserInfo();
}

}  // namespace offlineplay
