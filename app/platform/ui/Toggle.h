#pragma once
// An on/off switch with a change list, optionally one of a group that keeps one member on.

#include "app/platform/engine/Event.h"
#include "app/platform/engine/LiveRef.h"
#include "app/platform/ui/Selectable.h"

namespace ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  engine::Event<bool> on_value_changed;

  bool is_on() const { return is_on_; }

  // Switches the toggle; with `notify` its change list runs when the state changes. Turning it on
  // turns the other members of its group off (notifying them likewise). Turning off the member
  // that is on in a group that forbids switch-off is refused: it stays on.
  void set_is_on(bool on, bool notify = true);

  // A tap: flips the state when the toggle can be interacted with. Returns whether it changed.
  bool click();

  // The group, or null when it has none (or the group has been destroyed).
  ToggleGroup* group() const { return group_.get(); }
  // Leaves the current group and joins `group` (null: no group). A toggle that joins while on
  // is switched off, without notifying, when the group already has a member on.
  void set_group(ToggleGroup* group);

 private:
  friend class ToggleGroup;
  // Sets the state without the group's rules.
  void apply(bool on, bool notify);

  bool is_on_ = false;
  engine::LiveRef<ToggleGroup> group_;
};

}  // namespace ui
