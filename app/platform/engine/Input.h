#pragma once
// Keys as the frame loop sees them: a frontend reports presses between frames; "went down" is true
// during the one frame that follows.

#include <set>

namespace engine {

enum class Key { Escape, Enter, Backspace };

class Input {
 public:
  void press(Key key) { pending_.insert(key); }

  // True in the frame after the key was pressed.
  bool key_down(Key key) const { return down_.contains(key); }

  void begin_frame() {
    down_ = std::move(pending_);
    pending_.clear();
  }

 private:
  std::set<Key> pending_;
  std::set<Key> down_;
};

}  // namespace engine
