#pragma once
// The menu's sign-in screen: guest, Facebook, Google and phone buttons, the busy indicator and the
// phone number and code steps, with their controllers (LoginManager, SocialLoginManager), which
// are handed the player's account.

#include <string>

namespace engine {
class Node;
}
namespace offlineplay {
class LoginManager;
struct PlayerAccount;
class SocialLoginManager;
}  // namespace offlineplay

namespace scenes {

struct LoginPanels {
  engine::Node& panel;  // "LoginPanel", shown; the menu's panel switcher hides it after a sign-in
  offlineplay::LoginManager& login;
  offlineplay::SocialLoginManager& social;
};

// `gameVersion`: the build's version text, which the login screen checks.
LoginPanels build_login_panels(engine::Node& camera, offlineplay::PlayerAccount& account, const std::string& gameVersion);

}  // namespace scenes
