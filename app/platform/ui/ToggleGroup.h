#pragma once
// Toggles of which at most one is on; exactly one when switch-off is not allowed. Membership is
// set by Toggle::set_group and does not depend on whether a member is shown.

#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"

namespace ui {

class Toggle;

class ToggleGroup : public engine::Component {
 public:
  // When false, one member is always on: it starts with one on and the one on cannot be switched off.
  bool allow_switch_off = false;

  // The live members in joining order.
  std::vector<Toggle*> toggles() const;
  // The member that is on; null when none is.
  Toggle* active_toggle() const;

 protected:
  // A group that forbids switch-off and has none on turns its first member on (notifying).
  void start() override;

 private:
  friend class Toggle;
  void join(Toggle& toggle);
  void leave(Toggle& toggle);
  void turn_others_off(const Toggle& keep, bool notify);

  std::vector<engine::LiveRef<Toggle>> members_;
};

}  // namespace ui
