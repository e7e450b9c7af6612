#pragma once
// The creator's room lobby: shows the private room's code for the friends to type.

#include "app/platform/engine/Component.h"

namespace ui {
class Label;
}

namespace offlineplay {

class ShareCodeManager : public engine::Component {
 public:
  ui::Label* joinNumber = nullptr;

 protected:
  void on_enable() override;
};

}  // namespace offlineplay
