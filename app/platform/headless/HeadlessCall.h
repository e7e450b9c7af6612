#pragma once
// The call SDK of a headless device. Joining answers at once (or with the error a test sets); the
// far side is played by the test, whose remote_* calls reach the listener on the next frame of
// the app that joined.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/headless/Inbox.h"
#include "app/platform/services/Call.h"

namespace headless {

class HeadlessCall : public services::Call {
 public:
  struct JoinError {
    int code = 0;
    std::string message;
  };

  HeadlessCall() = default;
  HeadlessCall(const HeadlessCall&) = delete;
  HeadlessCall& operator=(const HeadlessCall&) = delete;
  ~HeadlessCall() override { inbox_.clear(); }

  void set_listener(services::CallListener* listener) override { listener_ = listener; }
  bool join(const std::string& channel, const std::string& info, int uid) override;
  void leave() override;
  void mute_microphone(bool mute) override { microphone_muted = mute; }
  void enable_camera(bool on) override { camera_on = on; }
  void mute_speaker(bool mute) override { speaker_muted = mute; }
  bool in_channel() const override { return in_channel_; }

  // The far side, while in a channel (ignored otherwise).
  void remote_user_joins(int uid);
  void remote_user_leaves(int uid);
  void remote_video_changes(int uid, services::RemoteVideo state);
  void report_error(int code, const std::string& message);
  // Delivers what is waiting now, for tests that drive the call without an app.
  void deliver_pending() { inbox_.deliver(); }

  // Settings a test may change.
  std::optional<JoinError> join_error;  // set: joins fail with it

  // Records.
  std::string channel;  // of the current or last call
  std::string info;
  int uid = 0;
  bool video_on = false;
  bool microphone_muted = false;
  bool camera_on = true;
  bool speaker_muted = false;
  int joins = 0;
  int leaves = 0;

 private:
  void post(std::function<void(services::CallListener&)> callback);

  services::CallListener* listener_ = nullptr;
  Inbox inbox_;
  bool in_channel_ = false;
};

}  // namespace headless
