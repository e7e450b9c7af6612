/*
 * Chains the steps of a Facebook sign-in, each started from the previous one's callback: SDK
 * login, profile, sign-in service token, then Login::SocialLogin. The session's UserID, nameMy and
 * avatarMyUrl are filled along the way, because the social login posts them. awake() registers the
 * instance and resumes a stored sign-in when the SDK is already initialised. Callbacks hold a
 * liveness handle and return at once when the manager is gone, before touching `this`.
 */
#include "app/contest/accounts/FacebookManager.h"

#include "app/contest/GameManager.h"
#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {

FacebookManager* FacebookManager::Instance() { return engine::App::current().instances().get<FacebookManager>(); }

void FacebookManager::awake() {
  app().log("FBManager awake");
  app().instances().set(this);
  auto* facebook = app().services().facebook.get();
  if (facebook == nullptr) return;
  if (facebook->is_initialised()) return initSession();
  facebook->initialise([this, alive = liveness()](bool ok) {
    if (alive.expired()) return;
    if (!ok) app().log("Failed to Initialize the Facebook SDK");
  });
}

// Facebook's own screens and the sign-in that follows them must not be cut by the screen going dark.
void FacebookManager::start() {
  if (auto* device = app().services().device.get()) device->keep_screen_on(true);
}

void FacebookManager::on_destroy() { app().instances().clear_if(this); }

void FacebookManager::destroy() { node().destroy(); }

// The loading panel goes up once the login has been asked for; FBLogin's callback lowers it when
// the player cancels or the login fails, ProfileArrived when the sign-in service refuses.
void FacebookManager::FBLinkAccount() {
  LinkFbAccount = true;
  FBLogin();
  if (loading != nullptr) loading->set_active(true);
}

void FacebookManager::FBLoginWithoutLink() {
  LinkFbAccount = false;
  FBLogin();
}

void FacebookManager::FBLogin() {
  // Signed in already: the button starts a public match instead.
  if (LoggedIn) {
    if (CloudManager* cloud = CloudManager::Instance()) cloud->startGame();
    return;
  }
  auto* facebook = app().services().facebook.get();
  if (facebook == nullptr) return;
  facebook->log_in({"public_profile", "email"}, [this, alive = liveness()](const services::FacebookLogin& answer) {
    if (alive.expired()) return;
    if (answer.outcome != services::FacebookLogin::Outcome::logged_in) {
      app().log(answer.outcome == services::FacebookLogin::Outcome::cancelled ? "User cancelled login"
                                                                               : "Facebook login failed: " + answer.error);
      if (loading != nullptr) loading->set_active(false);
      return;
    }
    auto& prefs = app().prefs();
    // Stored so that initSession() on a later start knows which route to resume.
    prefs.set_string(StoredAccount::kLoggedType, "Facebook");
    LoggedInAs(answer.user.access_token);
  });
}

void FacebookManager::initSession() {
  const std::string type = app().prefs().get_string(StoredAccount::kLoggedType);
  auto* facebook = app().services().facebook.get();
  // Resumed only while the SDK still has a current user, whose token starts the chain again
  // without a login screen.
  if (type == "Facebook" && facebook != nullptr && facebook->current_user()) LoggedInAs(facebook->current_user()->access_token);
  // An e-mail account is proved only by its stored session token: the loading bar's restore,
  // never a social login that would take the stored id on trust.
  if (type == "EmailAccount" && StoredAccount(app().prefs()).remembered()) {
    if (auto* login = app().instances().get<Login>()) login->User_Data();
  }
}

// Sets the id and LoggedIn before the profile arrives, so another press of the button from here on
// starts a match. The token is copied into the callback, since the reference may not outlive this
// call.
void FacebookManager::LoggedInAs(const std::string& accessToken) {
  auto* facebook = app().services().facebook.get();
  GameManager::Of(app()).UserID = facebook->current_user() ? facebook->current_user()->user_id : std::string();
  LoggedIn = true;
  facebook->fetch_profile([this, alive = liveness(), accessToken](const ludo::Result<services::FacebookPerson>& person) {
    if (alive.expired()) return;
    if (!person) return app().log("Error retreiving image: " + person.error());
    auto& session = GameManager::Of(app());
    // Name and picture must be in the session before ProfileArrived(), whose chain ends in a post
    // that reads them.
    session.nameMy = person->name;
    session.avatarMyUrl = person->picture_url;
    ProfileArrived(accessToken);
  });
}

void FacebookManager::ProfileArrived(const std::string& accessToken) {
  auto* auth = app().services().auth.get();
  if (auth == nullptr) return;
  // The backend takes a Facebook id only with the sign-in service's token for it.
  auth->sign_in_with_facebook(accessToken, [this, alive = liveness()](const ludo::Result<services::AuthUser>& user) {
    if (alive.expired()) return;
    if (!user) {
      // Cleared so that the next press runs the login again; left true, FBLogin() would start a
      // match instead.
      LoggedIn = false;
      if (loading != nullptr) loading->set_active(false);
      return app().log("Facebook sign-in refused: " + user.error());
    }
    if (auto* login = app().instances().get<Login>()) login->SocialLogin(user->identity_token);
  });
}

}  // namespace contest
