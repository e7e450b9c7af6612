/*
 * Connects the player to the chat service and turns private messages into game invitations.
 * Connecting leads to the channel subscription, and that to the online status. An incoming
 * invitation fills the invitation fields and opens the dialog; its answer goes through Answer to
 * ContinueAcceptance, directly or, if the device must first leave a room, later from
 * CloudManager::on_connected. The session's invitationID holds the other side of the latest
 * challenge, whether sent or received.
 */
#include "app/contest/rooms/ChallengeChat.h"

#include <fmt/format.h>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/contest/rooms/ControlAvatars.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"

namespace contest {

ChallengeChat* ChallengeChat::Instance() { return engine::App::current().instances().get<ChallengeChat>(); }

void ChallengeChat::awake() {
  app().instances().set(this);
  chat_ = app().services().chat.get();
  if (chat_ != nullptr) chat_->set_listener(this);
}

void ChallengeChat::on_destroy() {
  // The chat service holds a plain pointer to this object, so it must be detached before the
  // component goes.
  if (chat_ != nullptr) chat_->set_listener(nullptr);
  app().instances().clear_if(this);
}

void ChallengeChat::connectToChat(const std::string& userId, const std::string& token) {
  // The credentials are kept because on_chat_disconnected connects again with them.
  userId_ = userId;
  token_ = token;
  if (chat_ != nullptr) chat_->connect(userId, token);
}

void ChallengeChat::on_chat_connected() { chat_->subscribe({kChannel}); }

void ChallengeChat::on_subscribed(const std::vector<std::string>& /*channels*/) {
  app().log("Subscribed to CHAT - set online status!");
  chat_->set_status(services::kChatOnline);
}

void ChallengeChat::on_chat_disconnected() {
  app().log("Chat disconnected - Reconnect");
  if (!userId_.empty()) chat_->connect(userId_, token_);
}

void ChallengeChat::on_status_update(const std::string& user, int status) {
  app().log("STATUS UPDATE CHAT!");
  app().log(fmt::format("Status change for: {} to: {}", user, status));
  auto& statuses = GameManager::Of(app()).friendsStatuses;
  // Each user has one entry: a first update appends it, later ones overwrite its status.
  const auto found = std::find_if(statuses.begin(), statuses.end(), [&](const auto& entry) { return entry.first == user; });
  if (found == statuses.end()) {
    statuses.emplace_back(user, std::to_string(status));
  } else {
    found->second = std::to_string(status);
  }
}

void ChallengeChat::challengeFriend(const std::string& id, const std::string& message) {
  GameManager& session = GameManager::Of(app());
  // The message is expected to carry stake and room itself, as in "50;12345678", which gives the
  // receiver the four parts it checks for.
  chat_->send_private_message(id, fmt::format("{};{};{}", kInviteMarker, session.nameMy, message));
  session.invitationID = id;
  app().log("Send invitation to: " + id);
}

void ChallengeChat::on_private_message(const std::string& sender, const std::string& message) {
  GameManager& session = GameManager::Of(app());
  if (sender != session.UserID && message.find(kInviteMarker) != std::string::npos) {
    const auto parts = SplitText(message);
    const auto stake = parts.size() == 4 ? ReadWhole(parts[2]) : std::nullopt;
    if (!stake) {
      app().log("an invitation that does not read: " + message);
    } else if (app().prefs().get_int("EnablePrivateRoomRequestes", 0) != 0) {
      app().log("Invitations OFF");
    } else {
      session.invitationID = sender;
      session.payoutCoins = *stake;
      inviterName = parts[1];
      invitationStake = *stake;
      invitationRoom = parts[3];
      ShowDialog(true);
    }
  }
  // A message without the marker from the player in invitationID ends that challenge on this side.
  if (!session.invitationID.empty() && session.invitationID == sender && message.find(kInviteMarker) == std::string::npos)
    session.invitationID.clear();
}

void ChallengeChat::ShowDialog(bool shown) {
  engine::Node* dialog = app().find_anywhere("InvitationDialog");
  if (dialog == nullptr) return;
  dialog->set_active(shown);
  if (!shown) {
    app().log("InvitationDialogHide");
    return;
  }
  if (engine::Node* text = dialog->find("Text"))
    if (auto* label = text->get_component<ui::Label>())
      label->text = fmt::format("{} Have Challenged You for a Rs.{} Match", inviterName, invitationStake);
}

void ChallengeChat::AcceptInvitation() { Answer(true); }

void ChallengeChat::RejectInvitation() { Answer(false); }

void ChallengeChat::Answer(bool accept) {
  GameManager& session = GameManager::Of(app());
  session.type = MyGameType::Private;
  session.JoinedByID = true;
  ShowDialog(false);
  // The answer is kept in a field because ContinueAcceptance may run only after the room has been
  // left.
  accepting_ = accept;
  CloudManager* cloud = CloudManager::Instance();
  if (cloud != nullptr && cloud->Rooms().in_room()) {
    // Leaving finishes later, so the flag is set beforehand for on_connected to find once the
    // device is back on the master server.
    acceptAfterLeaving = true;
    cloud->LeaveRoom();
    return;
  }
  ContinueAcceptance();
}

void ChallengeChat::ContinueAcceptance() {
  acceptAfterLeaving = false;
  GameManager& session = GameManager::Of(app());
  ControlAvatars* screen = ControlAvatars::Find(app());
  // The balance must exceed the stake: 50 against a stake of 50 shows the low-balance notice, 51
  // goes on.
  if (static_cast<double>(session.WholeBalance()) <= static_cast<double>(invitationStake)) {
    if (screen != nullptr) screen->ShowLowBalance();
    return;
  }
  if (!accepting_) return;
  app().log("Trying to join room: " + invitationRoom);
  CloudManager* cloud = CloudManager::Instance();
  if (cloud == nullptr) return;
  if (screen != nullptr) screen->reset();
  // join takes no argument and reads roomname, so the name has to be set first.
  cloud->roomname = invitationRoom;
  cloud->join();
}

}  // namespace contest
