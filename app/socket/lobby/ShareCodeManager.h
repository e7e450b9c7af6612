#pragma once
// The creator's room lobby: shows the private room's code for the friends to type.

#include "app/platform/engine/Component.h"

namespace ui {
class Label;
}

namespace offlineplay {

struct TableChoice;

class ShareCodeManager : public engine::Component {
 public:
  explicit ShareCodeManager(TableChoice& table) : table_(table) {}

  ui::Label* joinNumber = nullptr;

 protected:
  void on_enable() override;

 private:
  TableChoice& table_;
};

}  // namespace offlineplay
