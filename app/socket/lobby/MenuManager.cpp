/*
 * Switches the lobby between its panels: navigation calls hide the panels being left and show the
 * one being opened, and a panel pointer that is unset simply makes its step do nothing. Leaving a
 * popup goes through CloseThen, which closes it now and queues the follow-up as a sequence on this
 * component. Startup chooses between login and home from the account's flags, and update keeps the
 * music source in line with the device's music switch.
 */
#include "app/socket/lobby/MenuManager.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/AudioSource.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/UIPopup.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {

void MenuManager::Show(engine::Node* panel) {
  if (panel != nullptr) panel->set_active(true);
}

void MenuManager::Hide(engine::Node* panel) {
  if (panel != nullptr) panel->set_active(false);
}

void MenuManager::Close(engine::Node* panel) {
  if (panel == nullptr) return;
  // The popup's own Close is used only while the panel is really showing; one that is hidden,
  // itself or through a parent, is just switched off.
  if (auto* popup = panel->get_component<UIPopup>(); popup != nullptr && panel->active_in_hierarchy()) {
    popup->Close();
  } else {
    panel->set_active(false);
  }
}

void MenuManager::CloseThen(engine::Node* panel, std::function<void()> then) {
  Close(panel);
  After(kNavigationDelay, std::move(then));
}

void MenuManager::After(double seconds, std::function<void()> action) {
  start_sequence(Delayed(seconds, std::move(action)));
}

// Both parameters are taken by value so that the coroutine's frame owns them; a reference to the
// caller's function object would dangle once the wait suspends.
engine::Sequence MenuManager::Delayed(double seconds, std::function<void()> action) {
  co_await engine::wait(seconds);
  action();
}

void MenuManager::start() {
  for (engine::Node* panel : {ProfilePanel, HomePanel, SettingPanel, StorePanel, MultiplayerModePanel}) Hide(panel);
  Show(LoginPanel);
  const bool routeSwitch = account_.switch_to_facebook || account_.switch_to_google;
  // On_Home hides the login panel shown just above. A pending Facebook or Google switch keeps
  // login open even though the account is still marked as signed in.
  if (LoginPanel == nullptr || (account_.signed_in && !routeSwitch)) On_Home();
}

void MenuManager::update(double) {
  if (music == nullptr) return;
  const bool on = settings_.switches.music;
  // An enabled source that has stopped playing gets past this check, so the music starts again
  // when it runs out.
  if (music->enabled() == on && (!on || music->is_playing())) return;
  music->set_enabled(on);
  if (on) music->play();
}

void MenuManager::On_Home() {
  Hide(LoginPanel);
  Show(ProfilePanel);
  Show(HomePanel);
}

void MenuManager::On_ReferralCode() {
  Hide(LoginPanel);
  Show(ProfilePanel);
  Show(ReferralCodePanel);
}

void MenuManager::On_Settings() {
  Hide(HomePanel);
  Show(SettingPanel);
}

void MenuManager::On_Store(int openType) {
  Hide(HomePanel);
  storeOpenType = openType;
  Show(StorePanel);
}

void MenuManager::On_MultiplayerModes() {
  Hide(HomePanel);
  Show(MultiplayerModePanel);
}

void MenuManager::On_GameRules() {
  Hide(SettingPanel);
  Show(GameRulesPanel);
}

void MenuManager::Off_GameRules() {
  CloseThen(GameRulesPanel, [this] { Show(SettingPanel); });
}

void MenuManager::On_Contest() {
  Hide(HomePanel);
  Show(ContestPanel);
}

void MenuManager::On_PlayWithFriends() {
  Hide(HomePanel);
  Show(PlayWithFriendsPanel);
}

void MenuManager::Off_PlayWithFriends() {
  CloseThen(PlayWithFriendsPanel, [this] { On_Home(); });
}

void MenuManager::On_MyProfile() {
  // Off_MyProfile picks its destination from this flag: false leads home, true back to the
  // settings.
  isOpenProfile = false;
  for (engine::Node* panel : {HomePanel, SettingPanel, StorePanel, MultiplayerModePanel, GameRulesPanel, ContestPanel,
                              PlayWithFriendsPanel, SpinPanel, FriendListPanel, SpecialOfferPanel}) {
    Hide(panel);
  }
  Show(MYProfilePanel);
}

void MenuManager::On_MyProfile_Setting() {
  isOpenProfile = true;
  Hide(SettingPanel);
  Show(MYProfilePanel);
}

void MenuManager::Off_MyProfile() {
  // The flag is read when the delay ends, not when the closing starts.
  CloseThen(MYProfilePanel, [this] { isOpenProfile ? On_Settings() : On_Home(); });
}

void MenuManager::On_Spin() {
  if (Roommanager != nullptr) Roommanager->Request_Spin();
}

void MenuManager::OpenSpin() {
  Show(SpinPanel);
  Hide(HomePanel);
  // ProfilePanel goes too, unlike in On_FriendList; On_Home is what shows it again.
  Hide(ProfilePanel);
}

void MenuManager::On_FriendList() {
  Show(FriendListPanel);
  Hide(HomePanel);
}

}  // namespace offlineplay
