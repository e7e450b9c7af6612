#pragma once
// Notices for one headless adapter that come from outside its own calls (another device's event,
// a lost connection). They wait here and are delivered on the frame loop of the app the adapter
// was bound to, at the start of its next frame, so a handler always runs inside its own app.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace engine {
class MainThreadQueue;
}

namespace headless {

class Inbox {
 public:
  Inbox();

  // Later notices go to the app whose frame is running now; without one they wait for deliver().
  // The app must outlive the binding.
  void bind_to_current_app();
  // Queues a notice; with a bound app, its next frame delivers it.
  void post(std::function<void()> notice);
  // Delivers the notices queued so far, in order; those posted meanwhile wait for the next delivery.
  void deliver();
  // Drops every queued notice (the connection they belong to is gone).
  void clear();
  std::size_t pending() const;

 private:
  struct State {
    std::deque<std::function<void()>> notices;
    engine::MainThreadQueue* queue = nullptr;
    bool scheduled = false;  // a delivery is already waiting in the app's queue
    unsigned epoch = 0;      // bumped by clear()
  };
  static void deliver(State& state);

  std::shared_ptr<State> state_;
};

}  // namespace headless
