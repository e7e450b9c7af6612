#pragma once
// Advertisements: the interstitial shown when the player leaves a table (the menu opens when it
// closes) and the rewarded video that pays coins.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Button;
}

namespace offlineplay {

class AdsScript : public engine::Component {
 public:
  int rewardCoins = 300;
  ui::Button* intersttialButton = nullptr;
  ui::Button* rewardedButton = nullptr;
  engine::Node* alert = nullptr;  // notice that no video is available

  void ShowInterstitial();
  void ShowRewardedVideo();
  // The rewarded video ended; pays when it was watched to the end.
  void CompleteMethod(bool completed);
  void InterstitialClosed();

 protected:
  void awake() override;
  void update(double dt) override;

 private:
  engine::Sequence FadeAlert();
};

}  // namespace offlineplay
