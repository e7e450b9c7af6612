#pragma once
// A sound player on a node: one clip played once or looped, through the app's audio service.
// Loops run on a channel of their own, named after the node's path unless one is given.

#include <string>

#include "app/platform/engine/Component.h"

namespace ui {

class AudioSource : public engine::Component {
 public:
  std::string clip;
  float volume = 1;  // clamped to [0, 1] when played
  bool loop = false;
  std::string channel;  // the loop's channel; empty uses the node's path

  bool mute() const { return mute_; }
  // A muted source plays nothing; muting stops a loop that is playing.
  void set_mute(bool mute);

  // Plays `clip`: looped on the channel when `loop` is set, otherwise once. Nothing plays when
  // the source is muted, has no clip, or is not active and enabled.
  void play();
  // Plays `one_shot` once at the source's volume, leaving a running loop alone; the same
  // conditions as play().
  void play_one_shot(const std::string& one_shot);
  // Stops the loop this source started; nothing when none is playing.
  void stop();
  // True while a loop started here plays. One-shots are not tracked: the audio service reports
  // no end of a clip.
  bool is_playing() const { return looping_; }

  // The loop's channel: `channel`, or the node's path such as "UI Root/Search/Sound".
  std::string channel_name() const;

 protected:
  void on_disable() override { stop(); }  // a hidden source falls silent

 private:
  bool can_play(const std::string& what) const;

  bool mute_ = false;
  bool looping_ = false;
  std::string looping_channel_;  // where the running loop plays, even if `channel` changes
};

}  // namespace ui
