#pragma once
// The Google route of the login scene: Google sign-in, then the sign-in service with the Google
// ID token, then the backend login of the account's e-mail with the service's token. The tokens
// are neither logged nor stored.

#include <string>

#include "app/platform/engine/Component.h"
#include "app/platform/services/Google.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
class Label;
}  // namespace ui

namespace contest {

class GoogleLoginPanel : public engine::Component {
 public:
  std::string webClientId;  // a build setting
  services::GoogleSignInOptions configuration;
  bool LoginSucces = false;
  bool LoginFailed = false;
  engine::Node* waitscreen = nullptr;
  // The hidden manual form: tokens typed by hand go straight to the sign-in service.
  ui::Input* idTokenField = nullptr;
  ui::Input* assesTokenField = nullptr;
  ui::Label* messageText = nullptr;

  void SignInWithGoogle();
  void OnSignInSilently();
  void OnGamesSignIn();
  void LoginButton();

 protected:
  void awake() override;

 private:
  void SignIn(services::GoogleSignInOptions options);
  void Failed();
};

}  // namespace contest
