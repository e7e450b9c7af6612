/*
 * Shows interstitial and rewarded videos through the app's ad service and acts when they end.
 * Closing the interstitial loads the menu. A rewarded video ends in CompleteMethod, which adds the
 * coins before it sends the record, so the record carries the new balance. The channel it sends
 * through is made in awake.
 */
#include "app/socket/table/AdsScript.h"

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Button.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/session/PlayerRecord.h"
#include "app/socket/table/TableChannel.h"
#include "protocol/socket/Events.h"

namespace offlineplay {
namespace {

constexpr double kAlertSeconds = 4;
constexpr float kDimmed = 0.65f;

}  // namespace

AdsScript::AdsScript() = default;
AdsScript::~AdsScript() = default;

void AdsScript::awake() {
  roommanager = std::make_unique<TableChannel>(app());
  app().services().ads->initialise();
}

void AdsScript::update(double) {
  const auto& ads = *app().services().ads;
  if (intersttialButton != nullptr) intersttialButton->node().set_active(ads.interstitial_ready());
  // Without a video the button is dimmed but not deactivated, so a press can still bring up the
  // notice.
  if (rewardedButton != nullptr) rewardedButton->node().set_opacity(ads.rewarded_ready() ? 1 : kDimmed);
}

void AdsScript::ShowInterstitial() {
  // The callback may come after this component is gone, so the liveness token is checked before
  // `this` is used.
  app().services().ads->show_interstitial([alive = liveness(), this] {
    if (!alive.expired()) InterstitialClosed();
  });
}

void AdsScript::InterstitialClosed() { app().scenes().load("MenuScene"); }

void AdsScript::ShowRewardedVideo() {
  auto& ads = *app().services().ads;
  if (ads.rewarded_ready()) {
    ads.show_rewarded([alive = liveness(), this](bool completed) {
      if (!alive.expired()) CompleteMethod(completed);
    });
    return;
  }
  if (alert != nullptr) start_sequence(FadeAlert());
}

engine::Sequence AdsScript::FadeAlert() {
  auto* fade = alert->get_component<engine::TweenAlpha>();
  alert->set_active(true);
  if (fade != nullptr) {
    fade->from = 0;
    fade->to = 1;
    fade->set_factor(0);
    fade->play_forward();
  }
  co_await engine::wait(kAlertSeconds);
  if (fade != nullptr) fade->play_reverse();
}

void AdsScript::CompleteMethod(bool completed) {
  GameManager* session = GameManager::Instance();
  if (session == nullptr) return;
  if (completed) {
    // The count-up needs both balances: 500 points and the default reward give target 800 and
    // current 500.
    const int before = session->Points;
    session->Points += rewardCoins;
    if (profileManage) profileManage(session->Points, before);
  }
  roommanager->send(protocol::socket::event::REQ_UPDATE_USERINFO, PlayerRecord(*session));
}

}  // namespace offlineplay
