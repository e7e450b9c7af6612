#include "app/platform/headless/Inbox.h"

#include <utility>

#include "app/platform/engine/App.h"

namespace headless {

Inbox::Inbox() : state_(std::make_shared<State>()) {}

void Inbox::bind_to_current_app() {
  if (engine::App* app = engine::App::current_or_null()) state_->queue = &app->main_queue();
}

void Inbox::post(std::function<void()> notice) {
  state_->notices.push_back(std::move(notice));
  if (state_->queue == nullptr || state_->scheduled) return;
  state_->scheduled = true;
  // The adapter may be gone by the time the app drains its queue.
  state_->queue->post([weak = std::weak_ptr<State>(state_)] {
    if (auto state = weak.lock()) deliver(*state);
  });
}

void Inbox::deliver() {
  const auto keep = state_;  // a notice may destroy the adapter that owns this inbox
  deliver(*keep);
}

void Inbox::clear() {
  state_->notices.clear();
  ++state_->epoch;
}

std::size_t Inbox::pending() const { return state_->notices.size(); }

void Inbox::deliver(State& state) {
  state.scheduled = false;
  auto batch = std::move(state.notices);
  state.notices.clear();
  const auto epoch = state.epoch;
  for (auto& notice : batch) {
    // A handler that leaves the room or drops the connection clears the rest of the batch too.
    if (state.epoch != epoch) break;
    notice();
  }
}

}  // namespace headless
