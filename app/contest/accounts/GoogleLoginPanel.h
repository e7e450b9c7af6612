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

namespace contest {

class GoogleLoginPanel : public engine::Component {
 public:
  std::string webClientId;  // a build setting
  services::GoogleSignInOptions configuration;
  bool LoginSucces = false;
  bool LoginFailed = false;
  engine::Node* waitscreen = nullptr;

  void SignInWithGoogle();
  void OnSignInSilently();
  void OnGamesSignIn();

 protected:
  void awake() override;

 private:
  void SignIn(services::GoogleSignInOptions options);
  void Failed();
};

}  // namespace contest
