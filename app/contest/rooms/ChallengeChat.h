#pragma once
// The cloud manager's chat side: sign-in to the chat with the backend id and token, the
// invitations channel and the online status, friends' presence, and challenges between friends
// as private messages ("INVITE_TO_PLAY_PRIVATE;inviter;stake;room") with the invitation dialog.

#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/services/Chat.h"

namespace contest {

class ChallengeChat : public engine::Component, public services::ChatListener {
 public:
  static constexpr const char* kChannel = "invitationsChannel";
  static constexpr const char* kInviteMarker = "INVITE_TO_PLAY_PRIVATE";

  static ChallengeChat* Instance();

  // The invitation that the dialog shows.
  std::string inviterName;
  long long invitationStake = 0;
  std::string invitationRoom;
  bool acceptAfterLeaving = false;  // the device was in a room; it accepts once back on the master

  void connectToChat(const std::string& userId, const std::string& token);
  void challengeFriend(const std::string& id, const std::string& message);
  // The dialog's buttons.
  void AcceptInvitation();
  void RejectInvitation();
  // Back on the master server after leaving a room for an invitation.
  void ContinueAcceptance();

  void on_chat_connected() override;
  void on_subscribed(const std::vector<std::string>& channels) override;
  void on_private_message(const std::string& sender, const std::string& message) override;
  void on_status_update(const std::string& user, int status) override;
  void on_chat_disconnected() override;

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void Answer(bool accept);
  void ShowDialog(bool shown);

  services::Chat* chat_ = nullptr;
  std::string userId_;
  std::string token_;
  bool accepting_ = false;
};

}  // namespace contest
