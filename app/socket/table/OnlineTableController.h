#pragma once
// The online part of a table: the room's members mapped to seats, turns and dice from the
// server (it is the table's die source online), announced rolls and moves replayed on every
// other device, the server's table put back when it refused this device's roll or move,
// members leaving, the connection watch with its count-down, the replay of a missed turn,
// pauses of this and other devices, and the player's records. Lives on the table's node; does
// nothing in local modes.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"
#include "app/socket/table/TableDice.h"
#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/TableMessages.h"
#include "protocol/socket/TablePositions.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

class GameManager;
class LudoPlayerController;
class LudoRoundController;
class TableChannel;

// The room's members turned so that the player comes first, the others following in the
// server's order, wrapping round.
struct TurnedMembers {
  std::vector<UserInfo> members;
  int firstTurnId = 0;  // the turned index of the member the server listed first
};

class OnlineTableController : public engine::Component, public TableDice {
 public:
  OnlineTableController();
  ~OnlineTableController() override;

  // Turns `users` so that the member named `me` is first; unchanged when `me` is not listed.
  static TurnedMembers TurnMembers(const std::vector<UserInfo>& users, const std::string& me);

  std::string socketID;
  UserInfo firstUser;
  int firstTurnId = 0;
  std::string turnuser;
  engine::Node* DisconnectedPanel = nullptr;
  std::vector<UserInfo> buffUsers;
  bool isConnected = true;
  ui::Label* Timer = nullptr;  // the disconnection count, "00:" and two digits
  ui::Label* log = nullptr;    // collects the reconnection replay steps
  double countdownLimit = 50;  // whole seconds shown before the table gives up

  bool online() const;
  // The die the server gave for the current turn (the table's diceNumber).
  int serverDie() const { return serverDie_; }
  // As the table's die source: the first turn is asked for with the member listed first, and
  // every roll shows the server's die.
  int firstSeat(int seatCount) override;
  rules::socket::DieDraw draw(rules::socket::DiceBlock& block) override;
  // Laying out: turns the session's member list (kept as the session's Users).
  void TurnMemberList();
  // The table starts: handlers, profile requests, the connection watch.
  void Begin();

  // Requests, as the table sends them.
  void SetTurnUser(int dice);
  void Roll_Event();
  void Move_StartToken_Event(int tokenIndex);
  void Move_Token_Event(int tokenIndex);
  void ChangeAutoStatus(bool isAuto);
  void GetUserInfo(const std::string& username);
  void UpdateUserInfo();
  void AddGameHistory(int point);
  void LeaveGame();
  void GameForceEnd();
  void EmitReconnect();

  // The game is settled: the player's online record from its prize, sent to the server.
  void RecordResult(int prize);
  // The table is left before its ranking: the game counts as lost.
  void CancelGame();
  // Every seat stops (dial paused, automatic play saved).
  void StopPlay();
  // The app goes to the background (true) or comes back (false) while the table is open.
  void OnApplicationPause(bool paused);
  // Removes the table's handlers (the game is settled).
  void RemoveHandlers();
  // Asks the server for the player's own profile; its answer replaces the session's balance and
  // counters.
  void AskOwnFigures();
  // The members that left the table, in seat order.
  std::vector<std::string> LeftMembers() const;

  // The seat index of a member still at the table, or nothing for an unknown or departed name.
  std::optional<int> SeatOf(const std::string& name) const;
  bool countingDown() const { return countdown_ != 0; }

 protected:
  void awake() override;
  void update(double dt) override;
  void on_destroy() override;
  void on_application_pause(bool paused) override;

 private:
  void RegisterHandlers();
  template <class M>
  void Handle(const char* event, void (OnlineTableController::*handling)(const M&));

  void OnReconnectResult(const protocol::socket::ReconnectResult& result);
  void OnTurnUserResult(const protocol::socket::TurnUserResult& result);
  void OnRollDiceResult(const protocol::socket::RollDiceResult& result);
  void OnMoveTokenResult(const protocol::socket::MoveTokenResult& result);
  void OnLeaveRoomResult(const protocol::socket::UserMessageResult& result);
  void OnAutoResult(const protocol::socket::AutoResult& result);
  void OnGameEnd(const protocol::socket::EmptyResult&);
  void OnUserInfoResult(const protocol::socket::UserInfoResult& result);
  void OnUpdateUserInfoResult(const protocol::socket::EmptyResult&);
  void TakeOwnFigures(const protocol::socket::Profile& profile);
  void OnPauseResult(const protocol::socket::RoomRef& room);
  void OnResumeResult(const protocol::socket::RoomRef& room);
  void OnExitGame(const protocol::socket::EmptyResult&);
  void OnTableState(const protocol::socket::TableStateResult& result);

  // Replays an announced move of seat `seat` once its roll has been played on this device.
  engine::Sequence ReplayMove(int seat, protocol::socket::ClientMove move);
  // Plays an announced move now; false when the pawn named is not where the status says.
  bool PlayMove(int seat, const std::string& status, int path);
  engine::Sequence ReplayMissedTurn(protocol::socket::ReconnectResult result);
  engine::Sequence ShowNoticeLater(bool own);
  engine::Sequence CountDown();
  engine::Sequence TakeSessionIdLater();
  void ShowNotice(bool own);
  void HideNotice();
  void WatchConnection();
  bool EndPopupShown() const;
  // The seat whose profile record carries `name`.
  std::optional<int> SeatByDetail(const std::string& name) const;
  LudoPlayerController& Seat(int index) const;

  LudoRoundController* table_ = nullptr;
  GameManager* session_ = nullptr;
  std::unique_ptr<TableChannel> channel_;
  std::set<std::string> leftMembers_;
  SequenceId countdown_ = 0;
  bool watching_ = false;
  int serverDie_ = 1;
  unsigned restores_ = 0;  // counts the server's tables put back, so replays waiting from before give up
};

}  // namespace offlineplay
