#pragma once
// The voice and video call SDK: one channel at a time, users known by a number. Callbacks run on
// the frame loop.

#include <string>

namespace services {

enum class RemoteVideo { stopped, playing, frozen };

class CallListener {
 public:
  virtual ~CallListener() = default;
  virtual void on_joined(const std::string& /*channel*/, int /*uid*/) {}
  virtual void on_user_joined(int /*uid*/) {}
  virtual void on_user_left(int /*uid*/) {}
  virtual void on_remote_video(int /*uid*/, RemoteVideo /*state*/) {}
  // The channel was left (on request).
  virtual void on_left() {}
  virtual void on_error(int /*code*/, const std::string& /*message*/) {}
};

class Call {
 public:
  virtual ~Call() = default;

  // The one listener; null stops the callbacks.
  virtual void set_listener(CallListener* listener) = 0;

  // Joins `channel` as `uid` with video on; on_joined, or on_error. False (and no answer) when
  // already in a channel, or the name is empty.
  virtual bool join(const std::string& channel, const std::string& info, int uid) = 0;
  // Leaves the channel and turns video off; on_left. Nothing when not in a channel.
  virtual void leave() = 0;
  virtual void mute_microphone(bool mute) = 0;
  virtual void enable_camera(bool on) = 0;
  // Mutes or unmutes every remote audio stream.
  virtual void mute_speaker(bool mute) = 0;

  virtual bool in_channel() const = 0;
};

}  // namespace services
