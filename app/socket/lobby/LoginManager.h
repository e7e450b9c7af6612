#pragma once
// The login screen of the menu: restores an earlier sign-in, signs in as a guest, and runs the
// account check every route ends in ("REQ_VALID_NAME", then "REQ_REGISTER" for a free name or
// "REQ_LOGIN" for a taken one). Requests carry the account's proof (AccountProofs); the server's
// answer fills the player's account and opens home (login) or the referral screen (sign-up).

#include <boost/json/object.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/services/SocketIo.h"

namespace engine {
class Node;
}

namespace offlineplay {

class MenuManager;
struct PlayerAccount;

class LoginManager : public engine::Component {
 public:
  static constexpr const char* kRequiredVersion = "1.2";
  static constexpr double kGuestWait = 10;
  static constexpr double kRestoreDelay = 1;

  // `gameVersion`: the build's version text, checked as the screen is created.
  LoginManager(PlayerAccount& account, const std::string& gameVersion) : account_(account), gameVersion_(gameVersion) {}

  MenuManager* menuManager = nullptr;  // unset: found among the scene's objects
  engine::Node* loading = nullptr;     // the busy indicator; unset: the child "Loading"
  services::SocketIo* socket = nullptr;
  bool delete_PlayerPrefs = false;

  // The guest button.
  void Login_Guest();
  void Valid_Account();
  void CheckValid() { Valid_Account(); }
  void Register();
  void Login();
  // Google sign-in happens in its own scene.
  void OnGoogleLogin();
  void LoginSuccess();
  void SignupSuccess();

  void ShowLoading(bool shown);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  void OnValidNameResult(const std::string& event, const boost::json::object& data);
  void OnLoginResult(const std::string& event, const boost::json::object& data);
  void OnRegisterResult(const std::string& event, const boost::json::object& data);
  enum class Proof { none, sign_in_token, account };
  void Send(const char* event, const boost::json::object& data, Proof proof);
  void RestoreSignIn();
  engine::Sequence GuestFallback();
  engine::Sequence ValidAccountLater();
  // Signed in: the screen `next` opens (or this one hides without a menu), a route switch is done.
  void SignedIn(void (MenuManager::*next)());

  PlayerAccount& account_;
  const std::string& gameVersion_;

  std::vector<std::pair<std::string, services::SocketIo::HandlerId>> registered_;
};

}  // namespace offlineplay
