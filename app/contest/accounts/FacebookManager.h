#pragma once
// The Facebook route of the login scene: Facebook login, the player's name and picture from the
// graph, then the sign-in service's token for that Facebook id and the backend's social login
// with it. One per run, kept across scenes.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace contest {

class FacebookManager : public engine::Component {
 public:
  static FacebookManager* Instance();

  bool LoggedIn = false;
  bool LinkFbAccount = false;
  engine::Node* loading = nullptr;

  void FBLogin();
  // Signs in with Facebook and links the identity to a backend account.
  void FBLinkAccount();
  void FBLoginWithoutLink();
  // What a stored "LoggedType" asks for at start.
  void initSession();
  // Removes the manager (sign-out, user switch).
  void destroy();

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  void LoggedInAs(const std::string& accessToken);
  void ProfileArrived(const std::string& accessToken);
};

}  // namespace contest
