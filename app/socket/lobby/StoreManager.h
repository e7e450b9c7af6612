#pragma once
// The store screen: payment choices, the withdrawal form and the special offer.

#include <vector>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
}

namespace offlineplay {

class MenuManager;

class StoreManager : public engine::Component {
 public:
  MenuManager* menuManager = nullptr;
  engine::Node* SpecialOffer = nullptr;
  engine::Node* MYProfilePanel = nullptr;
  int openType = 0;
  std::vector<int> types;
  ui::Input* phonenumberinput = nullptr;
  ui::Input* withdrwalinput = nullptr;
  ui::Input* accountnumberinput = nullptr;
  ui::Input* ifscinput = nullptr;
  engine::Node* withbtn = nullptr;
  engine::Node* googlePayBtn = nullptr;
  engine::Node* paytmBtn = nullptr;
  engine::Node* PhonepayBtn = nullptr;
  engine::Node* bankBtn = nullptr;

  // Puts the payment choices back, closes the store and opens home 0.4 s later.
  void OnExit();
  void Return();
  // Hides the special offer and opens the store's popup.
  void Off_SpecialOffer();

 protected:
  void start() override;
  void on_enable() override;
};

}  // namespace offlineplay
