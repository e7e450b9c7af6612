/*
 * Fills the header from the shared account when it is shown and runs its timed work as sequences:
 * a delayed picture check, the referral poll and the coins count-up. awake() looks up what was
 * left unset and hooks the count-up into the room manager's screens, so that a server answer can
 * start it. Counting() starts CountUp(), which rewrites the coins label frame by frame and ends in
 * IncreaseCoin() for the vibration and the effect.
 */
#include "app/socket/lobby/ProfileManager.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/TableChoice.h"
#include "app/socket/table/ImageDownload.h"
#include "app/socket/table/LudoRoundController.h"

namespace offlineplay {

namespace {

// The first match in root order wins; null when no root has a T beneath it.
template <class T>
T* find_in_scene(engine::App& app) {
  for (const auto& root : app.roots()) {
    if (auto* found = root->get_component_in_children<T>()) return found;
  }
  return nullptr;
}

ui::Label* label_at(engine::Node* node) { return node != nullptr ? node->get_component<ui::Label>() : nullptr; }

ui::Label* first_child_label(engine::Node* node) {
  return node != nullptr && node->child_count() > 0 ? label_at(&node->child(0)) : nullptr;
}

}  // namespace

void ProfileManager::awake() {
  if (menuManager == nullptr) menuManager = find_in_scene<MenuManager>(app());
  if (roommanager == nullptr) roommanager = find_in_scene<RoomManager>(app());
  if (engine::Node* header = node().find("Header")) {
    if (username_lbl == nullptr) username_lbl = label_at(header->find("UserName"));
    if (points_lbl == nullptr) points_lbl = first_child_label(header->find("Coins"));
    if (level_lbl == nullptr) level_lbl = first_child_label(header->find("Level"));
  }
  // Has to follow the header lookup, which may have only just set points_lbl.
  if (Mypoints == nullptr) Mypoints = points_lbl;
  // The lobby counts the coins up here when a spin or a bonus pays out.
  if (roommanager != nullptr && !roommanager->screens.count_up_coins) {
    // The callback is stored in another component, so it checks the liveness token before it
    // touches `this`. It receives from and to, while Counting() takes the target first.
    roommanager->screens.count_up_coins = [this, alive = liveness()](int from, int to) {
      if (!alive.expired()) Counting(to, from);
    };
  }
  table_.computer_opponents = false;
}

void ProfileManager::on_enable() {
  const PlayerAccount& a = account_;
  if (username_lbl != nullptr) username_lbl->text = a.name;
  if (points_lbl != nullptr) points_lbl->text = LudoRoundController::thousands(a.points);
  if (level_lbl != nullptr) level_lbl->text = "Level " + std::to_string(a.level);
  if (!a.avatar_url.empty()) {
    for (ImageDownload* photo : {photo1, photo2}) {
      if (photo == nullptr) continue;
      photo->url = a.avatar_url;
      // Off and on again, so that a component that was already enabled is enabled anew after its
      // url is set.
      photo->set_enabled(false);
      photo->set_enabled(true);
    }
    start_sequence(KeepPicture());
  }
  if (isAddCoins) {
    // Cleared first, so that showing the header again does not replay the count. The points
    // already include the spin: 1,200 points with spincoins 200 count from 1,000 to 1,200.
    isAddCoins = false;
    Counting(a.points, a.points - spincoins);
  }
  start_sequence(PollReferralBonus());
}

engine::Sequence ProfileManager::KeepPicture() {
  co_await engine::wait(kPictureCheck);
  if (photo1 != nullptr && photo1->ut != nullptr && photo1->ut->picture != account_.avatar_image) {
    account_.avatar_image = photo1->ut->picture;
  }
}

engine::Sequence ProfileManager::PollReferralBonus() {
  while (true) {
    co_await engine::wait(kReferralPoll);
    // Before sign-in there is no account of this connection's to ask about.
    if (roommanager != nullptr && account_.signed_in) roommanager->Check_Referral_Bounce();
  }
}

void ProfileManager::Counting(int target, int current) { start_sequence(CountUp(target, current)); }

engine::Sequence ProfileManager::CountUp(int target, double current) {
  // The same 0.8 s whatever the amount.
  const double rate = (target - current) / kCountUpSeconds;
  // From 1,000 to 1,200 the rate is 250 a second, so a frame of 0.1 s adds 25. When current is not
  // below target the loop is skipped, and the target and the effect come at once.
  while (current < target) {
    if (Mypoints != nullptr) Mypoints->text = LudoRoundController::thousands(static_cast<int>(current));
    co_await engine::next_frame();
    current += rate * app().clock().delta_time();
  }
  // The loop stops drawing below the target, so the exact amount is written here.
  if (Mypoints != nullptr) Mypoints->text = LudoRoundController::thousands(target);
  IncreaseCoin();
}

void ProfileManager::IncreaseCoin() {
  vibrate_if_allowed(app(), settings_);
  if (coin_effect == nullptr) return;
  coin_effect->set_active(true);
  if (auto* effect = coin_effect->get_component<ui::ParticleEffect>()) {
    effect->stop();
    effect->play();
  }
  start_sequence(HideCoinEffect());
}

engine::Sequence ProfileManager::HideCoinEffect() {
  co_await engine::wait(1);
  if (coin_effect != nullptr) coin_effect->set_active(false);
}

void ProfileManager::OnClick_Store(const engine::Node& clicked) {
  if (menuManager != nullptr) menuManager->On_Store(clicked.name() == "PlusCoinButton" ? 0 : 1);
}

}  // namespace offlineplay
