/*
 * Sends a node's clip to the audio service, either as a one-shot that is then forgotten or as a
 * loop. A loop is remembered together with its channel, so that stop(), muting, disabling or a
 * move to another channel can end it.
 */
#include "app/platform/ui/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/App.h"

namespace ui {
namespace {

// std::clamp would hand NaN back unchanged, so it becomes silence first.
float playable_volume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

// Unmuting does not restart a loop; play() has to be called again.
void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  if (mute_) stop();
}

bool AudioSource::can_play(const std::string& what) const {
  return !mute_ && !what.empty() && is_active_and_enabled() && app().services().audio != nullptr;
}

void AudioSource::play() {
  if (!can_play(clip)) return;
  services::Audio& audio = *app().services().audio;
  if (!loop) {
    audio.play(clip, playable_volume(volume));
    return;
  }
  // A loop moved to another channel must not keep playing on the old one.
  const std::string target = channel_name();
  if (looping_ && looping_channel_ != target) stop();
  audio.loop(target, clip, playable_volume(volume));
  looping_ = true;
  looping_channel_ = target;
}

void AudioSource::play_one_shot(const std::string& one_shot) {
  if (!can_play(one_shot)) return;
  app().services().audio->play(one_shot, playable_volume(volume));
}

void AudioSource::stop() {
  if (!looping_) return;
  looping_ = false;
  // Uses the remembered channel, since channel_name() may differ by now.
  if (app().services().audio != nullptr) app().services().audio->stop(looping_channel_);
}

std::string AudioSource::channel_name() const {
  if (!channel.empty()) return channel;
  std::string path = node().name();
  for (const engine::Node* at = node().parent(); at != nullptr; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

}  // namespace ui
