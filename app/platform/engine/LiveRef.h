#pragma once
// A link to a component that reads as null once the component is destroyed. Objects that point at
// each other (a toggle and its group, a window and its stack) die in any order, so neither may keep
// a plain pointer.

#include "app/platform/engine/Component.h"

namespace engine {

template <class T>
class LiveRef {
 public:
  LiveRef() = default;
  explicit LiveRef(T* target) : target_(target) {
    if (target != nullptr) alive_ = target->liveness();
  }

  // The component, or null when none was given or it has been destroyed.
  T* get() const { return alive_.expired() ? nullptr : target_; }

 private:
  T* target_ = nullptr;
  engine::Liveness alive_;
};

}  // namespace engine
