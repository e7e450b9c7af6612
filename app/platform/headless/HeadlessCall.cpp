/*
 * Simulates a call in which the local side answers at once and remote events wait in an inbox. The
 * listener is optional throughout, and remote events are accepted only between a successful join()
 * and leave().
 */
#include "app/platform/headless/HeadlessCall.h"

#include <utility>

namespace headless {

bool HeadlessCall::join(const std::string& new_channel, const std::string& new_info, int new_uid) {
  if (in_channel_ || new_channel.empty()) return false;
  ++joins;
  inbox_.bind_to_current_app();
  // A set error still returns true, because the attempt was accepted and its failure goes to the
  // listener. The call stays out of the channel, so join() can be tried again.
  if (join_error) {
    if (listener_ != nullptr) listener_->on_error(join_error->code, join_error->message);
    return true;
  }
  channel = new_channel;
  info = new_info;
  uid = new_uid;
  video_on = true;
  in_channel_ = true;
  if (listener_ != nullptr) listener_->on_joined(channel, uid);
  return true;
}

void HeadlessCall::leave() {
  if (!in_channel_) return;
  ++leaves;
  // Drops waiting remote events so that none follows on_left().
  inbox_.clear();
  in_channel_ = false;
  video_on = false;
  if (listener_ != nullptr) listener_->on_left();
}

void HeadlessCall::remote_user_joins(int remote) {
  post([remote](services::CallListener& l) { l.on_user_joined(remote); });
}

void HeadlessCall::remote_user_leaves(int remote) {
  post([remote](services::CallListener& l) { l.on_user_left(remote); });
}

void HeadlessCall::remote_video_changes(int remote, services::RemoteVideo state) {
  post([remote, state](services::CallListener& l) { l.on_remote_video(remote, state); });
}

void HeadlessCall::report_error(int code, const std::string& message) {
  post([code, message](services::CallListener& l) { l.on_error(code, message); });
}

void HeadlessCall::post(std::function<void(services::CallListener&)> callback) {
  if (!in_channel_) return;
  inbox_.post([this, callback = std::move(callback)] {
    // The listener is looked up on delivery, so one replaced or removed meanwhile is respected.
    if (listener_ != nullptr) callback(*listener_);
  });
}

}  // namespace headless
