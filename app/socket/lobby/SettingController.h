#pragma once
// The settings screen: the four device switches saved to the settings file on closing, the
// language, about, privacy and rating panels, sharing the referral code, and the sign-in switches
// (whose effects the sign-in screens own).

#include <functional>

#include "app/platform/engine/Component.h"
#include "app/socket/lobby/SettingSwitches.h"

namespace engine {
class Node;
}
namespace ui {
class Slider;
}

namespace offlineplay {

struct DeviceSettings;
class MenuManager;
struct PlayerAccount;

class SettingController : public engine::Component {
 public:
  SettingController(DeviceSettings& settings, const PlayerAccount& account) : settings_(settings), account_(account) {}

  MenuManager* menuManager = nullptr;
  engine::Node* AboutUsPanel = nullptr;
  engine::Node* PrivacyPolicyPanel = nullptr;
  engine::Node* RateusPanel = nullptr;
  engine::Node* LanguagePanel = nullptr;
  ToggleController* Googlelogin = nullptr;
  ToggleController* FacebookLogin = nullptr;
  SettingSwitches switches;
  // What the sign-in screens do when a sign-in switch changes; unset: nothing.
  std::function<void(bool on)> Login_out_google;
  std::function<void(bool on)> Login_out_facebook;

  // Saves the switches and the settings file, closes, and opens home 0.4 s later.
  void OnExit();
  void Return();
  void OnChangeValue_Slider(ui::Slider& slider);
  void On_Language() { Replace(LanguagePanel); }
  void On_AboutUs() { Replace(AboutUsPanel); }
  void Off_AboutUs() { Back(AboutUsPanel); }
  void On_PrivacyPolicy() { Replace(PrivacyPolicyPanel); }
  void Off_PrivacyPolicy() { Back(PrivacyPolicyPanel); }
  void On_Rateus() { Replace(RateusPanel); }
  void Off_Rateus() { Back(RateusPanel); }
  // The settings screen again, at once.
  void Return2();
  // Opens the share sheet with the player's referral code.
  void Share_Refferal();

 protected:
  void start() override;
  void on_enable() override;

 private:
  void Replace(engine::Node* panel);
  void Back(engine::Node* panel);

  DeviceSettings& settings_;
  const PlayerAccount& account_;
};

}  // namespace offlineplay
