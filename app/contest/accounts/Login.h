#pragma once
// The login scene's controller: registration with its checks, login by e-mail and password, by a
// verified phone number or a Google e-mail, guest and social login, session restore, and the
// signed-in player's avatar. A successful login keeps the user id and its session token and hands
// the player to the cloud sign-in.

#include <string>

#include "app/contest/accounts/BackendClient.h"
#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
class Label;
}  // namespace ui

namespace contest {

class GameManager;

class Login : public engine::Component {
 public:
  static Login* instance();

  engine::Node* intro = nullptr;
  engine::Node* login2 = nullptr;  // the sign-in choices
  engine::Node* loadingPanel = nullptr;
  engine::Node* Exitpanel = nullptr;
  engine::Node* signup = nullptr;
  engine::Node* login = nullptr;
  engine::Node* loginErrMSG = nullptr;
  ui::Label* p_err = nullptr;
  ui::Input* email = nullptr;
  ui::Input* password = nullptr;
  ui::Input* p_userId = nullptr;
  ui::Input* p_email = nullptr;
  ui::Input* p_pass = nullptr;
  ui::Input* pc_pass = nullptr;
  ui::Input* mobileNumber = nullptr;
  ui::Input* p_refer = nullptr;
  bool exit = true;
  std::string Email;
  std::string Mobiles;
  std::string passss;

  // 1: e-mail and password; 2: the stored verified phone number; 3: the stored Google e-mail.
  // `identityToken` is the sign-in service's proof for types 2 and 3.
  void LOgin(int logintype, const std::string& identityToken = {});
  void RegisterUser();
  // A new guest identity of six digits, then its login.
  void GuestLogin();
  // The guest login with the identity the session holds.
  void guestLogin();
  // The login of the identity the Facebook route filled, with its sign-in service token.
  void SocialLogin(const std::string& identityToken = {});
  // Restores the remembered player's session by its stored token; `failed` runs when it cannot.
  // A refused or expired session forgets the remembered player.
  void User_Data(std::function<void()> failed = {});
  void Login1();
  void LOGIN1() { Login1(); }
  void TogglePassView();
  void YesExit();
  void LateCall();
  void ExitApp();
  // Downloads the picture at `url` as the player's avatar.
  void loadImageOpponent(const std::string& url);

  // The registration check that fails first; empty when all pass.
  static std::string RegistrationProblem(const std::string& userId, const std::string& pass,
                                         const std::string& confirm, const std::string& mobile);

 protected:
  void awake() override;
  void start() override;
  void update(double dt) override;
  void on_destroy() override;

 private:
  engine::Sequence AfterSeconds(double seconds, std::function<void()> action);
  void PostSocial(const std::string& identityToken, const char* failedText);
  void SignedIn(const std::string& userId, const BackendAnswer& answer);
  void ResolveAvatar(const std::string& key, bool restoring);
  void ShowLoading(bool shown);
  void Show(engine::Node* panel, bool shown);
  GameManager& session();

  BackendClient backend() { return BackendClient(app()); }
};

}  // namespace contest
