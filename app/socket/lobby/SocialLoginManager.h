#pragma once
// Facebook and phone sign-in on the login screen, and signing out of Facebook and Google. Each
// route ends by settling the user name (and keeping the sign-in service's token for the game
// server) and running the login screen's account check. A Facebook sign-in is handed to the frame
// loop through isLoginSuccess and username, read every frame.

#include <cstdint>
#include <string>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
class Label;
}  // namespace ui
namespace services {
struct AuthUser;
}

namespace offlineplay {

class LoginManager;
struct PlayerAccount;

class SocialLoginManager : public engine::Component {
 public:
  static constexpr std::uint32_t kVerifyTimeoutMs = 60000;

  explicit SocialLoginManager(PlayerAccount& account) : account_(account) {}

  LoginManager* loginmanager = nullptr;  // unset: the one on this object
  bool isLoginSuccess = false;
  std::string username;
  ui::Label* MyText = nullptr;
  std::string verificationId;
  engine::Node* phoneloginPanel = nullptr;
  engine::Node* phonenumberPanel = nullptr;
  engine::Node* verificodePanel = nullptr;
  ui::Input* Input_phone = nullptr;
  ui::Input* Input_Code = nullptr;
  ui::Label* Seconds = nullptr;

  void FacebooklogIn();
  // Logs out of Facebook when the SDK is up.
  void CheckFBStatus();
  void Logout();
  void GoogleLogout();
  void OpenPhoneLogin();
  // Ignored for an empty number or one without "+".
  void LoginPhone(const std::string& phoneNumber);
  void VerficationEnter(const std::string& verificationCode);
  void CloseVerifyWindow();
  void ClosePhonenumberWindow();
  // "60s" in Seconds, then one second less each second down to "0s".
  void TimeoutCount();

 protected:
  void awake() override;
  void update(double dt) override;

 private:
  void AddStatus(const std::string& text);
  void PhoneSignedIn(const services::AuthUser& user);
  // The route settled the user name: it is kept for the next start and checked with the server.
  void NameSettled(const std::string& name, LOGIN_MODE route);
  engine::Sequence CountDown();

  PlayerAccount& account_;
};

}  // namespace offlineplay
