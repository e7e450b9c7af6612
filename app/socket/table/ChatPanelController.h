#pragma once
// The quick chat of an online room: fixed phrases and emoji sent to the room at most one every
// 2.5 s, and every member's messages (this player's own included, as the server returns them)
// shown for 2 s as a bubble beside the sender's seat. The panel closes once a message is sent.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/platform/engine/Component.h"
#include "protocol/socket/LobbyResults.h"

namespace ui {
class Button;
class Grid;
}  // namespace ui

namespace offlineplay {

class LudoRoundController;
class TableChannel;

class ChatPanelController : public engine::Component {
 public:
  ChatPanelController();
  ~ChatPanelController() override;

  ui::Grid* MessageGrid = nullptr;  // one button per phrase; the phrase is its first child's label
  ui::Grid* EmojiGrid = nullptr;    // one button per emoji picture, by number
  LudoRoundController* RoundController = nullptr;
  bool isSend = true;  // false for sendLock seconds after each message
  int a = 0;           // re-entry counter of the result handler
  double sendLock = 2.5;
  double bubbleSeconds = 2;

  void SendMsg(int index);
  void SendEmoji(int index);
  // A phrase (emoji -1) travels with a "." added; an emoji as its number when message is empty.
  void Chat(const std::string& message, int emoji);
  void OnChatResult(const protocol::socket::UserMessageResult& result);

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void on_destroy() override;

 private:
  void BindButtons(ui::Grid* grid, void (ChatPanelController::*send)(int));
  void ShowBubble(engine::Node& anchor, bool text, const std::string& message);
  void CloseAfterSending();
  engine::Sequence Unlock();
  engine::Sequence HideLater(engine::Node* bubble);

  std::unique_ptr<TableChannel> socket;
  SequenceId cor = 0;
  std::set<ui::Button*> bound_;
  std::map<engine::Node*, SequenceId> hiding_;  // the running hide of each seat's chat anchor
};

}  // namespace offlineplay
