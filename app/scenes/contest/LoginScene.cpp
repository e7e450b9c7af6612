/*
 * Builds the sign-in scene and wraps it as a builder that the scene manager can run. The backend
 * address goes into GameManager first, then the sign-in components are placed on the camera node,
 * then the screens are built and linked to them through raw pointers. Order matters among the
 * screens: the phone popup must exist before the choices that open it, and the choices before the
 * tap area laid over their title. One "Signing in..." cover is shared by Login, the Google and
 * Facebook sign-ins and LoadingScreen, so they all switch the same node.
 */
#include "app/scenes/contest/LoginScene.h"

#include <memory>

#include "app/contest/GameManager.h"
#include "app/contest/accounts/FacebookManager.h"
#include "app/contest/accounts/GoogleLoginPanel.h"
#include "app/contest/accounts/LoadingScreen.h"
#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/PhoneNumberLoginPanel.h"
#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/LoginForms.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

// `dim` picks the look: 0 gives the plain panel picture, while a value above 0 gives a white
// sprite tinted black with that alpha, so 0.6 lets the scene show through. The cover is returned
// active; callers that want it hidden must do that themselves.
engine::Node& add_cover(engine::Node& camera, const char* name, int depth, float dim) {
  auto& cover = camera.add_child(name);
  cover.set_depth(depth);
  auto& back = cover.add_component<ui::Sprite>(dim > 0 ? "white" : "panel");
  back.size = {kCanvasWidth, kCanvasHeight};
  if (dim > 0) back.color = {0, 0, 0, dim};
  return cover;
}

// The handlers read login.login and login.signup at the click, not while the scene is being built;
// a panel that has not been set is ignored.
void open(engine::Node* panel) {
  if (panel != nullptr) panel->set_active(true);
}

engine::Node& build_choices(engine::Node& camera, contest::Login& login, contest::GoogleLoginPanel& google,
                            contest::FacebookManager& facebook, engine::Node& phone) {
  auto& choices = camera.add_child("Choices");
  add_label(choices, "Title", "LUDO", {0, 440}, 110);
  add_label(choices, "Subtitle", "Play contest tables for real stakes", {0, 330}, 32, {600, 60});
  // `action` is taken by value and moved into the click list, so each button owns its handler.
  const auto choice = [&choices](const char* name, const char* text, float y, ButtonStyle style, std::function<void()> action) {
    add_button(choices, name, text, {0, y}, {440, 92}, style).on_click.add(std::move(action));
  };
  choice("LogInButton", "Log in", 190, ButtonStyle::Primary, [&login] { open(login.login); });
  choice("RegisterButton", "Create an account", 80, ButtonStyle::Primary, [&login] { open(login.signup); });
  choice("GuestButton", "Play as guest", -30, ButtonStyle::Secondary, [&login] { login.GuestLogin(); });
  choice("PhoneButton", "Phone number", -140, ButtonStyle::Secondary, [&phone] { phone.set_active(true); });
  choice("GoogleButton", "Google", -250, ButtonStyle::Secondary, [&google] { google.SignInWithGoogle(); });
  choice("FacebookButton", "Facebook", -360, ButtonStyle::Secondary, [&facebook] { facebook.FBLinkAccount(); });
  return choices;
}

// Forms for checking the sign-in services by hand open after five taps on the title: nothing a
// player is shown or looks for.
void open_on_title_taps(engine::Node& choices, engine::Node& form) {
  auto& title = choices.add_child("TitleTaps");
  title.set_position({0, 440});
  auto& button = title.add_component<ui::Button>();
  button.size = engine::Vec2{420, 130};
  // The count lives behind a shared pointer because a lambda that is not mutable cannot change a
  // captured int; copies of the handler also share one count. It is never reset, so taps 5, 10, 15
  // and so on open the form.
  button.on_click.add([&form, taps = std::make_shared<int>(0)] {
    if (++*taps % 5 == 0) form.set_active(true);
  });
}

// Depth 10 keeps the introduction under the other covers, which use 30, 40 and 50.
engine::Node& build_intro(engine::Node& camera, contest::Login& login) {
  auto& intro = add_cover(camera, "Intro", 10, 0);
  add_label(intro, "Title", "Welcome", {0, 330}, 72);
  add_label(intro, "Text",
            "Four seats, one board: join a table for a stake, beat three rivals home and take the prize. "
            "Or play the computer for free.",
            {0, 110}, 34, {580, 260}, true);
  add_button(intro, "Continue", "Continue", {0, -260}, {420, 92}).on_click.add([&login] { login.Login1(); });
  intro.set_active(false);
  return intro;
}

// Depth 50 is the highest given to a cover here, so the question shows even over the loading bar
// at 40.
engine::Node& build_exit_panel(engine::Node& camera, contest::Login& login) {
  auto& panel = add_cover(camera, "ExitPanel", 50, 0.6f);
  auto& box = panel.add_child("Box");
  box.add_component<ui::Sprite>("popup").size = {600, 380};
  add_label(box, "Question", "Do you want to quit?", {0, 70}, 38, {520, 120}, true);
  add_button(box, "No", "Stay", {-150, -90}, {240, 90}, ButtonStyle::Secondary).on_click.add([&panel] {
    panel.set_active(false);
  });
  add_button(box, "Yes", "Quit", {150, -90}).on_click.add([&login] { login.YesExit(); });
  panel.set_active(false);
  return panel;
}

// Covers the scene while the bar fills; a remembered player is signed in under it.
engine::Node& build_loading_bar(engine::Node& camera, contest::LoadingScreen& loading) {
  // Left active, unlike the other covers, since it has to be up as soon as the scene opens.
  auto& cover = add_cover(camera, "LoadingBar", 40, 0);
  add_label(cover, "Title", "LUDO", {0, 160}, 120);
  auto& holder = cover.add_child("Holder");
  holder.set_position({0, -300});
  holder.add_component<ui::Sprite>("slot").size = {540, 40};
  auto& progress = holder.add_child("Progress").add_component<ui::Sprite>("white");
  progress.size = {520, 24};
  progress.color = {0.30f, 0.78f, 0.42f, 1};
  progress.fill_method = ui::FillMethod::Horizontal;
  // With horizontal fill an amount of 0 shows an empty bar, which grows as the amount is raised
  // towards 1.
  progress.set_fill_amount(0);
  add_label(cover, "Label", "Loading...", {0, -370}, 30, {400, 50});
  // SignUP holds this whole cover, not the registration form, which is login.signup.
  loading.SignUP = &cover;
  loading.loading_Bar_holder = &holder;
  loading.loading_Bar_progress = &progress;
  return cover;
}

void build_login_scene(engine::App& app, const std::string& backend_base) {
  // Set before the components are added, so the address is in place by the time one of them may
  // need it.
  contest::GameManager::Of(app).BaseUrl = backend_base;
  auto& root = app.create_root(kLoginScene);
  auto& camera = root.add_child("Camera");
  camera.add_component<ui::Sprite>("panel").size = {kCanvasWidth, kCanvasHeight};
  auto& login = camera.add_component<contest::Login>();
  auto& loading = camera.add_component<contest::LoadingScreen>();
  auto& phone = camera.add_component<contest::PhoneNumberLoginPanel>();
  auto& google = camera.add_component<contest::GoogleLoginPanel>();
  auto& facebook = camera.add_component<contest::FacebookManager>();

  build_account_forms(camera, login);
  auto& phoneScreen = build_phone_login(camera, phone);
  login.login2 = &build_choices(camera, login, google, facebook, phoneScreen);
  open_on_title_taps(*login.login2, build_google_token_form(camera, google));
  login.intro = &build_intro(camera, login);
  auto& signingIn = add_cover(camera, "Loading", 30, 0.6f);
  add_label(signingIn, "Label", "Signing in...", {0, 0}, 44, {500, 70});
  signingIn.set_active(false);
  login.loadingPanel = &signingIn;
  google.waitscreen = &signingIn;
  facebook.loading = &signingIn;
  login.Exitpanel = &build_exit_panel(camera, login);
  build_loading_bar(camera, loading);
  loading.loading = &signingIn;
  loading.phoneLoginScreen = &phoneScreen;
}

}  // namespace

engine::SceneManager::Builder login_scene_builder(std::string backend_base) {
  // The string is moved into the closure because the parameter is gone when the scene is built
  // later. Passing it on by const reference leaves it intact for another build.
  return [backend_base = std::move(backend_base)](engine::App& app) { build_login_scene(app, backend_base); };
}

}  // namespace scenes
