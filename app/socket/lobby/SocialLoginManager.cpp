/*
 * Signs the player in through Facebook or by phone code and signs them out again. Both routes end
 * in NameSettled, which fills the account, stores the sign-in and lets the login manager carry on.
 * Facebook gets there through a flag that update picks up, the phone route straight from its
 * callback. Service answers may arrive after this component is gone, so the callbacks that use it
 * test the liveness token before touching any member.
 */
#include "app/socket/lobby/SocialLoginManager.h"

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/AccountProofs.h"
#include "app/socket/lobby/LoginManager.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/StoredSignIn.h"

namespace offlineplay {

namespace {

using services::PhoneVerification;

void show(engine::Node* panel, bool shown) {
  if (panel != nullptr) panel->set_active(shown);
}

void clear(ui::Input* input) {
  if (input != nullptr) input->set_text("", false);
}

}  // namespace

void SocialLoginManager::awake() {
  if (loginmanager == nullptr) loginmanager = node().get_component<LoginManager>();
  auto* facebook = app().services().facebook.get();
  if (facebook != nullptr && !facebook->is_initialised()) {
    // Started only if the service is not yet initialised, so coming back to this screen does not
    // repeat it. Success needs no action here; only a failure is logged.
    facebook->initialise([this, alive = liveness()](bool ok) {
      if (!alive.expired() && !ok) app().log("Failed to Initialize the Facebook SDK");
    });
  }
}

// Finishes a Facebook sign-in on the first frame after its callback. Clearing the flag makes that
// happen once per sign-in.
void SocialLoginManager::update(double) {
  if (!isLoginSuccess) return;
  NameSettled(username, LOGIN_MODE::facebook);
  isLoginSuccess = false;
}

// The name and route are in the account and in the stored sign-in before Valid_Account is called,
// so the login manager finds them settled.
void SocialLoginManager::NameSettled(const std::string& name, LOGIN_MODE route) {
  account_.name = name;
  account_.route = route;
  StoredSignIn(app().prefs()).Remember(name, route);
  if (loginmanager != nullptr) loginmanager->Valid_Account();
}

void SocialLoginManager::CheckFBStatus() {
  auto* facebook = app().services().facebook.get();
  if (facebook != nullptr && facebook->is_initialised()) facebook->log_out();
}

void SocialLoginManager::FacebooklogIn() {
  auto* facebook = app().services().facebook.get();
  auto* auth = app().services().auth.get();
  if (facebook == nullptr || auth == nullptr) {
    app().log("SocialLoginManager: this device has no Facebook or sign-in service");
    return;
  }
  // Ends an earlier Facebook session first, so the login below does not start from it.
  CheckFBStatus();
  if (loginmanager != nullptr) loginmanager->ShowLoading(true);
  // Two steps follow: Facebook gives an access token, and the sign-in service exchanges it for a
  // user. Failing or cancelling at either step takes the loading display down; on success it stays
  // up, as the login manager goes on from there.
  facebook->log_in({}, [this, alive = liveness(), auth](const services::FacebookLogin& login) {
    if (alive.expired()) return;
    if (login.outcome != services::FacebookLogin::Outcome::logged_in) {
      if (loginmanager != nullptr) loginmanager->ShowLoading(false);
      return;
    }
    auth->sign_in_with_facebook(login.user.access_token, [this, alive](const ludo::Result<services::AuthUser>& user) {
      if (alive.expired()) return;
      if (!user) {
        app().log(fmt::format("Facebook sign-in failed: {}", user.error()));
        if (loginmanager != nullptr) loginmanager->ShowLoading(false);
        return;
      }
      app().log(user->email);
      username = user->display_name;
      AccountProofs(app().prefs()).remember_token(user->identity_token);
      // Set after the name and the identity token are stored, because update acts on this flag
      // alone.
      isLoginSuccess = true;
      app().log(fmt::format("User signed in successfully: {} ({})", user->display_name, user->user_id));
    });
  });
}

void SocialLoginManager::Logout() {
  app().log("FB Logout");
  account_.switch_to_facebook = false;
  account_.name.clear();
  StoredSignIn(app().prefs()).Forget();
  if (auto* facebook = app().services().facebook.get()) facebook->log_out();
}

// Besides forgetting the stored sign-in, this turns the account back into a guest with the
// built-in picture. The account part is done even where there is no Google service.
void SocialLoginManager::GoogleLogout() {
  app().log("signout");
  if (auto* google = app().services().google.get()) google->sign_out();
  account_.name.clear();
  account_.route = LOGIN_MODE::guest;
  account_.avatar_image = kBuiltInAvatar;
  account_.avatar_url.clear();
  StoredSignIn(app().prefs()).Forget();
}

void SocialLoginManager::OpenPhoneLogin() {
  show(phoneloginPanel, true);
  show(phonenumberPanel, true);
  clear(Input_phone);
  show(verificodePanel, false);
  clear(Input_Code);
  // Drops the id of an earlier attempt, so VerficationEnter accepts no code until a new one has
  // been sent.
  verificationId.clear();
}

void SocialLoginManager::AddStatus(const std::string& text) {
  if (MyText != nullptr) MyText->text += text;
}

void SocialLoginManager::LoginPhone(const std::string& phoneNumber) {
  // The number must contain a '+', as in the international form; otherwise the call is ignored and
  // the number panel stays.
  if (phoneNumber.empty() || phoneNumber.find('+') == std::string::npos) return;
  auto* auth = app().services().auth.get();
  if (auth == nullptr) {
    app().log("SocialLoginManager: this device has no sign-in service");
    return;
  }
  // The code panel opens before the service answers. A failed step only adds to the status text,
  // and the player goes back through CloseVerifyWindow.
  show(phonenumberPanel, false);
  show(verificodePanel, true);
  // The service reports progress through this one callback, which may run several times for one
  // number; each report is appended to the status text.
  auth->send_phone_code(phoneNumber, kVerifyTimeoutMs, "", [this, alive = liveness(), auth](const PhoneVerification& step) {
    if (alive.expired()) return;
    switch (step.kind) {
      case PhoneVerification::Kind::auto_verified:
        AddStatus("verfication completed");
        // The phone read the code itself: the service signs in, and the typed code still leads on.
        auth->verify_phone_code(step.verification_id, step.code, nullptr);
        break;
      case PhoneVerification::Kind::failed:
        AddStatus("error");
        break;
      case PhoneVerification::Kind::code_sent:
        AddStatus("SMS Has been sent ");
        // From here on VerficationEnter can check a typed code, since it needs this id.
        verificationId = step.verification_id;
        break;
      case PhoneVerification::Kind::auto_retrieval_timed_out:
        AddStatus("timeout");
        break;
    }
  });
}

void SocialLoginManager::VerficationEnter(const std::string& verificationCode) {
  auto* auth = app().services().auth.get();
  // A code typed before the "code sent" step has no id to be checked against and is ignored.
  if (verificationId.empty() || auth == nullptr) return;
  auth->verify_phone_code(verificationId, verificationCode,
                          [this, alive = liveness()](const ludo::Result<services::AuthUser>& user) {
                            if (alive.expired()) return;
                            if (!user) {
                              app().log(fmt::format("phone sign-in failed: {}", user.error()));
                              return;
                            }
                            PhoneSignedIn(*user);
                          });
}

// The phone number serves as the account name. The token is stored first, because NameSettled
// already hands over to the login manager.
void SocialLoginManager::PhoneSignedIn(const services::AuthUser& user) {
  AccountProofs(app().prefs()).remember_token(user.identity_token);
  NameSettled(user.phone_number, LOGIN_MODE::phone);
}

void SocialLoginManager::CloseVerifyWindow() {
  show(verificodePanel, false);
  show(phonenumberPanel, true);
}

void SocialLoginManager::ClosePhonenumberWindow() { show(phoneloginPanel, false); }

void SocialLoginManager::TimeoutCount() { start_sequence(CountDown()); }

engine::Sequence SocialLoginManager::CountDown() {
  for (int left = 60; left >= 0; --left) {
    if (Seconds != nullptr) Seconds->text = fmt::format("{}s", left);
    // No wait after the last text: "60s" down to "0s" are 61 texts with 60 waits between them, so
    // the count takes about a minute.
    if (left > 0) co_await engine::wait(1);
  }
}

}  // namespace offlineplay
