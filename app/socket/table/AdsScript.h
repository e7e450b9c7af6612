#pragma once
// Advertisements: the interstitial shown when the player leaves a table (the menu opens when it
// closes) and the rewarded video that pays coins.

#include <functional>
#include <memory>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Button;
}

namespace offlineplay {

class TableChannel;

class AdsScript : public engine::Component {
 public:
  AdsScript();
  ~AdsScript() override;

  int rewardCoins = 300;
  ui::Button* intersttialButton = nullptr;
  ui::Button* rewardedButton = nullptr;
  engine::Node* alert = nullptr;  // notice that no video is available
  // The profile header's coin count-up from `current` to `target`; unset where no header shows.
  std::function<void(int target, int current)> profileManage;

  void ShowInterstitial();
  void ShowRewardedVideo();
  // The rewarded video ended; pays when it was watched to the end, and sends the player's
  // record either way.
  void CompleteMethod(bool completed);
  void InterstitialClosed();

 protected:
  void awake() override;
  void update(double dt) override;

 private:
  engine::Sequence FadeAlert();

  std::unique_ptr<TableChannel> roommanager;  // sends the player's record
};

}  // namespace offlineplay
