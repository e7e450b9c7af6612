/*
 * Fills the menu from the session when it opens and turns the player's choices into session flags,
 * panel switches and scene loads. What is picked here (offline play, type, table number) is
 * written to the shared GameManager, so it outlasts the menu; preferences hold the game count, the
 * rating mark and the sound setting. Panels are optional: show() skips a null one.
 */
#include "app/contest/accounts/InitMenuScript.h"

#include <charconv>

#include "app/contest/GameManager.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace contest {

namespace {

constexpr const char* kLoginScene = "LoginScene";

void show(engine::Node* node, bool shown) {
  if (node != nullptr) node->set_active(shown);
}

}  // namespace

void InitMenuScript::start() {
  auto& prefs = app().prefs();
  app().instances().set(this);
  // Marks the menu as reached: Login brings up its intro only while this is 0.
  prefs.set_int(StoredAccount::kFirstLoad, 1);
  // A nonzero value mutes, despite the key's name; a device with nothing stored plays at full
  // volume.
  if (auto* audio = app().services().audio.get()) audio->set_master_volume(prefs.get_int(kSoundsKey, 0) != 0 ? 0.0f : 1.0f);
  if (!isFourPlayerModeEnabled) show(FourPlayerMenuButton, false);
  const auto& session = GameManager::Of(app());
  if (playerName != nullptr) playerName->text = session.nameMy;
  if (playerAvatar != nullptr && !session.avatarMy.empty()) playerAvatar->picture = session.avatarMy;
  if (coinsText != nullptr) coinsText->text = session.Balance;
  ShowRatingPrompt();
}

void InitMenuScript::on_destroy() { app().instances().clear_if(this); }

void InitMenuScript::ShowRatingPrompt() {
  auto& prefs = app().prefs();
  const int played = prefs.get_int(kGamesPlayed, 1);
  // With the default of 1 a new device is not asked; at 8 played the window opens and the count
  // moves to 9, so reopening the menu does not ask again.
  if (played % kGamesPerPrompt != 0 || prefs.get_int(kGameRated, 0) != 0) return;
  show(rateWindow, true);
  // Counted as a game, so the prompt waits for the next eighth.
  prefs.set_int(kGamesPlayed, played + 1);
}

void InitMenuScript::QuitApp() {
  app().prefs().set_int(kGameRated, 1);
  if (auto* device = app().services().device.get()) device->open_url("market://details?id=" + AndroidPackageName);
}

void InitMenuScript::playOffline() {
  auto& session = GameManager::Of(app());
  session.offline = true;
  session.roomOwner = true;
  show(tablesCanvas, true);
  session.playOffline();
}

void InitMenuScript::showSelectTableScene(int challengeFriend) {
  auto& session = GameManager::Of(app());
  if (challengeFriend == 0) session.inviteFriendActivated = false;
  show(TheMillButton, !session.offline);
  show(menuCanvas, false);
  show(gameTitle, false);
  show(tablesCanvas, true);
}

void InitMenuScript::backToMenuFromTableSelect() {
  GameManager::Of(app()).offline = false;
  show(tablesCanvas, false);
  show(menuCanvas, true);
  show(gameTitle, true);
}

void InitMenuScript::ShowGameConfiguration(int index) {
  auto& session = GameManager::Of(app());
  // An index outside the enum leaves the type and JoinedByID as they were, but the screen still
  // opens.
  if (index >= 0 && index <= static_cast<int>(MyGameType::comp)) {
    session.type = static_cast<MyGameType>(index);
    session.JoinedByID = false;
  }
  show(GameConfigurationScreen, true);
}

void InitMenuScript::setTableNumber() {
  const auto* label = TextTableNumber != nullptr ? TextTableNumber->get_component<ui::Label>() : nullptr;
  if (label == nullptr) return;
  int number = 0;
  const std::string& text = label->text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole label must be a number: "12" sets table 12, while "", "12a" and an overflowing
  // number keep the old one.
  if (error == std::errc() && end == text.data() + text.size()) GameManager::Of(app()).tableNumber = number;
}

void InitMenuScript::switchUser() {
  auto& session = GameManager::Of(app());
  session.ForgetPlayer();
  session.resetAllData();
  session.eventCounter.ResetALLData();
  // Wipes the stored id and session token too, so the loading bar has nobody to restore; it must
  // come before the login scene loads.
  app().prefs().remove_all();
  app().scenes().load(kLoginScene);
}

}  // namespace contest
