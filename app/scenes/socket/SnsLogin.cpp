/*
 * Runs a two-step sign-in: Google first, then the sign-in service with the tokens Google returned.
 * Both steps are asynchronous and end in either SignedIn or Failed. Each of those updates the
 * stored sign-in and loads the menu scene, so the player is not left on this screen.
 */
#include "app/scenes/socket/SnsLogin.h"

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/socket/lobby/AccountProofs.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/session/StoredSignIn.h"

namespace scenes {

void SnsLogin::start() {
  auto* google = app().services().google.get();
  auto* auth = app().services().auth.get();
  if (google == nullptr || auth == nullptr) return Failed("this device has no Google or sign-in service");
  services::GoogleSignInOptions options;
  options.web_client_id = webClientId;
  google->sign_in(options, [this, alive = liveness(), auth](const services::GoogleSignIn& answer) {
    // The answer may arrive after this component is gone, so this check must come before any use
    // of its members, Failed included.
    if (alive.expired()) return;
    if (answer.outcome == services::GoogleSignIn::Outcome::cancelled) return Failed("Canceled");
    if (answer.outcome == services::GoogleSignIn::Outcome::failed) {
      return Failed(fmt::format("Got Error: {} {}", answer.status_code, answer.error));
    }
    // Copied because the second callback runs later, when the answer may no longer exist.
    const std::string google_name = answer.account.display_name;
    auth->sign_in_with_google(answer.account.id_token, answer.account.access_token,
                              [this, alive, google_name](const ludo::Result<services::AuthUser>& user) {
                                if (alive.expired()) return;
                                if (!user) return Failed(user.error());
                                // The service's name wins if it has one: "" with a Google name of
                                // "Sam" gives "Sam".
                                SignedIn(user->display_name.empty() ? google_name : user->display_name,
                                         user->identity_token);
                              });
  });
}

void SnsLogin::SignedIn(const std::string& display_name, const std::string& identity_token) {
  // The name and route go both to the live account and to the preferences, so the two agree.
  account_.name = display_name;
  account_.route = offlineplay::LOGIN_MODE::google;
  auto& prefs = app().prefs();
  offlineplay::StoredSignIn(prefs).Remember(display_name, offlineplay::LOGIN_MODE::google);
  offlineplay::AccountProofs proofs(prefs);
  proofs.remember_token(identity_token);
  proofs.mark_google_signed_in();
  app().log("Sign In Successful.");
  // Loaded last, so that the menu finds the name, route and token already stored.
  app().scenes().load(kMenuScene);
}

void SnsLogin::Failed(const std::string& why) {
  app().log(fmt::format("Google sign-in: {}", why));
  // Only the route is dropped here; the session's account is left as it was.
  offlineplay::StoredSignIn(app().prefs()).ForgetRoute();
  app().scenes().load(kMenuScene);
}

void build_sns_login_scene(engine::App& app) {
  auto& session = offlineplay::GameManager::AddToScene(app);
  auto& root = app.create_root("UI Root");
  auto& camera = root.add_child("Camera");
  add_label(camera, "Title", "Signing in with Google...", {0, 0}, 44);
  camera.add_component<SnsLogin>(session.account);
}

}  // namespace scenes
