/*
 * Sends ready-made phrases and emojis from the chat panel and shows received ones in bubbles by
 * the seats. A button press passes its grid position to SendMsg or SendEmoji, which send through
 * Chat, start the send lock and close the panel. Phrases and emojis share one message string, told
 * apart by a full stop. Results arrive through the handler set in start, which needs the channel
 * made in awake, and appear at the seat whose user name matches.
 */
#include "app/socket/table/ChatPanelController.h"

#include <boost/json/serialize.hpp>
#include <charconv>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableChannel.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/TableMessages.h"

namespace offlineplay {
namespace {

// The emoji number a message names, or nothing when it is not a whole number.
std::optional<int> emoji_number(const std::string& message) {
  // from_chars stops at the first character that does not fit, so "3x" reads as 3 and only the end
  // check rejects it. Empty text gives an error.
  int number = 0;
  const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), number);
  if (error != std::errc() || end != message.data() + message.size()) return std::nullopt;
  return number;
}

}  // namespace

ChatPanelController::ChatPanelController() = default;
ChatPanelController::~ChatPanelController() = default;

void ChatPanelController::awake() {
  RoundController = LudoRoundController::Find(app());
  socket = std::make_unique<TableChannel>(app());
}

void ChatPanelController::start() {
  socket->on(protocol::socket::event::REQ_CHAT_RESULT, [this](const std::string& event, const boost::json::object& data) {
    app().log(fmt::format("{} <== SOCKET RECIEVED {}", event, boost::json::serialize(data)));
    const auto read = protocol::socket::read<protocol::socket::UserMessageResult>(data);
    if (!read) return app().log(fmt::format("{} dropped: {}", event, read.error()));
    OnChatResult(read.value());
  });
}

// The handler set in start captures `this`, so it must not outlive the component.
void ChatPanelController::on_destroy() { socket->clear(); }

void ChatPanelController::on_enable() {
  BindButtons(MessageGrid, &ChatPanelController::SendMsg);
  BindButtons(EmojiGrid, &ChatPanelController::SendEmoji);
}

void ChatPanelController::BindButtons(ui::Grid* grid, void (ChatPanelController::*send)(int)) {
  if (grid == nullptr) return;
  const auto& children = grid->node().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto* button = children[i]->get_component<ui::Button>();
    // on_enable can run more than once, and bound_ remembers the buttons already wired, so one
    // press does not send twice. The index counts children without a button too, which keeps it
    // equal to the child's position in the grid.
    if (button == nullptr || !bound_.insert(button).second) continue;
    button->on_click.add(liveness(), [this, send, i] { (this->*send)(static_cast<int>(i)); });
  }
}

void ChatPanelController::SendMsg(int index) {
  if (!isSend || MessageGrid == nullptr) return;
  const auto& phrases = MessageGrid->node().children();
  if (index < 0 || static_cast<std::size_t>(index) >= phrases.size()) return;
  const engine::Node& phrase = *phrases[static_cast<std::size_t>(index)];
  // The text sent is the one on the phrase's first child; without a label there, nothing is sent
  // and no lock starts.
  const auto* label = phrase.child_count() > 0 ? phrase.child(0).get_component<ui::Label>() : nullptr;
  if (label == nullptr) return;
  Chat(label->text, -1);
  cor = start_sequence(Unlock());
  CloseAfterSending();
}

void ChatPanelController::SendEmoji(int index) {
  if (!isSend) return;
  Chat("", index);
  cor = start_sequence(Unlock());
  CloseAfterSending();
}

void ChatPanelController::CloseAfterSending() {
  // The message shows in its bubble by the seat; the panel would hide it.
  if (GameUIController* panels = GameUIController::Find(app())) panels->CloseChat();
}

engine::Sequence ChatPanelController::Unlock() {
  isSend = false;
  // Both senders return at once while isSend is false, so a phrase also holds back emojis for this
  // time, and the other way round.
  co_await engine::wait(sendLock);
  isSend = true;
}

void ChatPanelController::Chat(const std::string& message, int emoji) {
  std::string text = message;
  // An emoji of -1 means a phrase. The added full stop marks it for the receiver: "Hi" goes out as
  // "Hi.", while emoji 3 goes out as "3".
  if (emoji == -1) {
    text += ".";
  } else if (text.empty()) {
    text = std::to_string(emoji);
  }
  const GameManager* session = GameManager::Instance();
  if (session == nullptr) return;
  socket->send(protocol::socket::event::REQ_CHAT, protocol::socket::ChatRequest{session->RoomID, session->UserName, text});
}

void ChatPanelController::OnChatResult(const protocol::socket::UserMessageResult& result) {
  if (a > 0 || result.result != protocol::socket::kSuccess || RoundController == nullptr) return;
  ++a;
  const auto& details = RoundController->UserDetails;
  // A seat's details and its controller share an index, so the loop ends with the shorter list.
  // Only the first seat with the name is considered.
  for (std::size_t i = 0; i < details.size() && i < RoundController->PlayerControllers.size(); ++i) {
    if (details[i].username != result.username) continue;
    if (engine::Node* anchor = RoundController->PlayerControllers[i]->Chat)
      ShowBubble(*anchor, result.message.find('.') != std::string::npos, result.message);
    break;
  }
  a = 0;
}

void ChatPanelController::ShowBubble(engine::Node& anchor, bool text, const std::string& message) {
  if (anchor.child_count() < 2) return;
  engine::Node& textBubble = anchor.child(0);
  engine::Node& emojiBubble = anchor.child(1);
  if (text) {
    auto* label = textBubble.get_component_in_children<ui::Label>();
    if (label != nullptr) label->text = message;
  } else {
    const auto number = emoji_number(message);
    // The number comes from a message, so it is checked against this grid: with 12 emojis, 0 to 11
    // pass. Any other number leaves both bubbles as they were.
    if (EmojiGrid == nullptr || !number || *number < 0 ||
        static_cast<std::size_t>(*number) >= EmojiGrid->node().child_count())
      return app().log("chat: no emoji " + message);
    const auto* picture = EmojiGrid->node().child(static_cast<std::size_t>(*number)).get_component<ui::Sprite>();
    auto* shown = emojiBubble.get_component_in_children<ui::Sprite>();
    if (picture != nullptr && shown != nullptr) shown->picture = picture->picture;
  }
  engine::Node& bubble = text ? textBubble : emojiBubble;
  bubble.set_active(true);
  (text ? emojiBubble : textBubble).set_active(false);
  // A newer message at the same seat keeps its full time.
  if (auto running = hiding_.find(&anchor); running != hiding_.end()) stop_sequence(running->second);
  // Keyed by the seat's anchor rather than the bubble, so an emoji that follows a phrase at the
  // same seat replaces the phrase's pending hide as well.
  hiding_[&anchor] = start_sequence(HideLater(&bubble));
}

engine::Sequence ChatPanelController::HideLater(engine::Node* bubble) {
  co_await engine::wait(bubbleSeconds);
  bubble->set_active(false);
}

}  // namespace offlineplay
