#pragma once
// Listeners of a service that several objects follow at once. A listener may be added or removed
// from inside a callback: one removed is not called again, one added hears from the next call on.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace services {

template <class Listener>
class ListenerList {
 public:
  // Adds `listener` once; adding it again does nothing.
  void add(Listener& listener) {
    if (std::find(list_.begin(), list_.end(), &listener) == list_.end()) list_.push_back(&listener);
  }

  // Removes `listener`; unknown listeners are ignored.
  void remove(Listener& listener) {
    std::replace(list_.begin(), list_.end(), &listener, static_cast<Listener*>(nullptr));
    if (depth_ == 0) compact();
  }

  // Calls `call(listener)` for every listener present when it starts, in the order they were added.
  template <class Call>
  void each(Call&& call) {
    ++depth_;
    const std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (list_[i] != nullptr) call(*list_[i]);
    }
    if (--depth_ == 0) compact();
  }

  bool empty() const {
    return std::none_of(list_.begin(), list_.end(), [](const Listener* l) { return l != nullptr; });
  }

 private:
  void compact() { std::erase(list_, nullptr); }

  std::vector<Listener*> list_;
  int depth_ = 0;
};

}  // namespace services
