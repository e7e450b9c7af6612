/*
 * Advances a bar by a fixed step per frame and, when it is full, decides once between restoring a
 * session through Login::User_Data and uncovering the sign-in choices.
 */
#include "app/contest/accounts/LoadingScreen.h"

#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"

namespace contest {

namespace {

// Above 1, so a finished bar no longer takes the filling branch of update().
constexpr float kBarStopped = 1.1f;

void hide(engine::Node* panel) {
  if (panel != nullptr) panel->set_active(false);
}

}  // namespace

LoadingScreen* LoadingScreen::instance() { return engine::App::current().instances().get<LoadingScreen>(); }

void LoadingScreen::awake() {
  // One bar per run: a second one removes itself.
  if (auto* first = app().instances().get<LoadingScreen>(); first != nullptr && first != this) {
    node().destroy();
    return;
  }
  app().instances().set(this);
}

void LoadingScreen::on_destroy() { app().instances().clear_if(this); }

void LoadingScreen::start() {
  progress_Value = 0;
  if (loading_Bar_holder != nullptr) loading_Bar_holder->set_active(true);
  hit = true;
}

void LoadingScreen::update(double) {
  if (progress_Value < 1) {
    // The step is per frame, not per second: 0.02 * 1 fills the bar in about 50 frames.
    progress_Value += progress_Multiplier_1 * progress_Multiplier_2;
    if (loading_Bar_progress != nullptr) loading_Bar_progress->set_fill_amount(std::min(progress_Value, 1.0f));
  }
  if (progress_Value < 1) return;
  progress_Value = kBarStopped;
  if (!hit) return;
  // Cleared before BarEnded(), since update() comes back here each frame after the bar is full.
  hit = false;
  BarEnded();
}

void LoadingScreen::BarEnded() {
  auto* login = app().instances().get<Login>();
  if (login != nullptr && StoredAccount(app().prefs()).remembered()) {
    // SignUP stays over the choices while the restore runs and is removed here only if it fails.
    login->User_Data([this] { hide(SignUP); });
    return;
  }
  hide(SignUP);
  hide(intro);
}

void LoadingScreen::Quit() { app().quit(); }

void LoadingScreen::upp() {
  if (auto* device = app().services().device.get(); device != nullptr && !webPage.empty()) device->open_url(webPage);
}

}  // namespace contest
