/*
 * Gets a Google account, trades its ID token for one of the sign-in service, and passes that to
 * Login::LOgin as login type 3. The three public sign-in methods differ only in the options they
 * hand to SignIn(), which runs the chain; LoginButton() takes typed tokens instead and stops after
 * the sign-in service. LoginSucces and LoginFailed record how the chain ended.
 */
#include "app/contest/accounts/GoogleLoginPanel.h"

#include <fmt/format.h>

#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"

namespace contest {

void GoogleLoginPanel::awake() {
  configuration.request_email = true;
  configuration.request_id_token = true;
  configuration.web_client_id = webClientId;
}

void GoogleLoginPanel::SignInWithGoogle() {
  // A copy, so that changes made for one sign-in do not carry over into the next.
  auto options = configuration;
  options.games = false;
  options.request_id_token = true;
  SignIn(options);
}

void GoogleLoginPanel::OnSignInSilently() {
  auto options = configuration;
  options.silent = true;
  SignIn(options);
}

void GoogleLoginPanel::OnGamesSignIn() {
  auto options = configuration;
  options.games = true;
  options.request_id_token = false;
  SignIn(options);
}

void GoogleLoginPanel::LoginButton() {
  auto* auth = app().services().auth.get();
  if (auth == nullptr || idTokenField == nullptr || assesTokenField == nullptr) return;
  // `show` holds `this`, which is why the callback below tests `alive` before calling it.
  const auto show = [this](const char* message) {
    if (messageText != nullptr) messageText->text = message;
  };
  // Without an ID token there is nothing to sign in with: the form was left, not failed.
  if (idTokenField->text().empty()) return show("Sign is canceled");
  auth->sign_in_with_google(idTokenField->text(), assesTokenField->text(),
                            [alive = liveness(), show](const ludo::Result<services::AuthUser>& user) {
                              if (alive.expired()) return;
                              show(user ? "Sign is successfully !" : "Sign is faulted");
                            });
}

// Shared by the ways the chain can fail: cancelled, refused by Google, or refused by the sign-in
// service.
void GoogleLoginPanel::Failed() {
  LoginFailed = true;
  if (waitscreen != nullptr) waitscreen->set_active(false);
}

void GoogleLoginPanel::SignIn(services::GoogleSignInOptions options) {
  auto* google = app().services().google.get();
  auto* auth = app().services().auth.get();
  if (google == nullptr || auth == nullptr) return;
  // Raised only after both services are found, so a missing one cannot leave the wait screen up.
  if (waitscreen != nullptr) waitscreen->set_active(true);
  google->sign_in(options, [this, alive = liveness(), auth](const services::GoogleSignIn& answer) {
    if (alive.expired()) return;
    using Outcome = services::GoogleSignIn::Outcome;
    if (answer.outcome == Outcome::cancelled) {
      app().log("Canceled");
      return Failed();
    }
    if (answer.outcome == Outcome::failed) {
      app().log(fmt::format("Got Error: {} {}", answer.status_code, answer.error));
      return Failed();
    }
    app().log(fmt::format("Welcome: {}!", answer.account.display_name));
    // Must be stored before LOgin(3) runs: that login type reads the e-mail from the preferences
    // and fails when it is empty.
    app().prefs().set_string(StoredAccount::kUserEmail, answer.account.email);
    auth->sign_in_with_google(answer.account.id_token, {}, [this, alive](const ludo::Result<services::AuthUser>& user) {
      if (alive.expired()) return;
      if (!user) return Failed();
      LoginSucces = true;
      app().log("Sign In Successful.");
      if (auto* login = app().instances().get<Login>()) login->LOgin(3, user->identity_token);
    });
  });
}

}  // namespace contest
