/*
 * Connects the settings screen to the device settings, the account and the menu. The four device
 * switches are loaded once in start and stored in OnExit, while the two sign-in switches are set
 * again at each showing, since the route may have changed in between. Sub-panels take this
 * screen's place through Replace and give it back through Back.
 */
#include "app/socket/lobby/SettingController.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Slider.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/ToggleController.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {

void SettingController::start() {
  switches.Apply(settings_.switches);
  for (auto [control, handler] : {std::pair{Googlelogin, &Login_out_google}, std::pair{FacebookLogin, &Login_out_facebook}}) {
    if (control == nullptr || control->On == nullptr) continue;
    // Holds the address of the member function object, not a copy, so an action assigned after
    // start is still used. An empty one is checked for at each change.
    control->On->on_value_changed.add(liveness(), [handler](bool on) {
      if (*handler) (*handler)(on);
    });
  }
}

void SettingController::on_enable() {
  // The switch of the route in use has its `Off` toggle checked (it reads "On"), the other its
  // `On` toggle (it reads "Off"); signed in another way, both read "Off".
  const LOGIN_MODE mode = account_.route;
  if (mode != LOGIN_MODE::facebook && mode != LOGIN_MODE::google) {
    for (ToggleController* control : {Googlelogin, FacebookLogin}) {
      if (control != nullptr && control->On != nullptr) control->On->set_is_on(true, false);
    }
    return;
  }
  ToggleController* used = mode == LOGIN_MODE::facebook ? FacebookLogin : Googlelogin;
  ToggleController* other = mode == LOGIN_MODE::facebook ? Googlelogin : FacebookLogin;
  // The flag picks which toggle of a switch gets checked. After a Facebook sign-in, FacebookLogin
  // has its `Off` checked and Googlelogin its `On`.
  for (auto [control, on] : {std::pair{used, false}, std::pair{other, true}}) {
    ui::Toggle* checked = control == nullptr ? nullptr : (on ? control->On : control->Off);
    if (checked != nullptr) checked->set_is_on(true, false);
  }
}

void SettingController::OnExit() {
  switches.Save(app(), settings_);
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

void SettingController::Return() {
  if (menuManager != nullptr) menuManager->Return();
}

void SettingController::OnChangeValue_Slider(ui::Slider& slider) {
  engine::Node* on = slider.node().find("On");
  if (auto* sprite = on != nullptr ? on->get_component<ui::Sprite>() : nullptr) {
    // The "On" picture is visible only at exactly 0.
    sprite->node().set_active(slider.value() == 0);
  }
}

void SettingController::Replace(engine::Node* panel) {
  node().set_active(false);
  MenuManager::Show(panel);
}

void SettingController::Back(engine::Node* panel) {
  // This screen is shown again from the callback, which the menu receives together with the panel
  // to close. Without a menu neither happens.
  if (menuManager != nullptr) menuManager->CloseThen(panel, [self = &node()] { self->set_active(true); });
}

void SettingController::Return2() { node().set_active(true); }

void SettingController::Share_Refferal() {
  // Sharing needs the Android service; on a device without it the control does nothing.
  auto& android = app().services().android;
  if (!android) return;
  android->share_text("Referral Code", "Share Via",
                      "Hi 😃 ! Let's play QUILLO game. For every friend sign up with your refer code, you both will get "
                      "200 coins, Your referral code is " +
                          account_.referral_code);
}

}  // namespace offlineplay
