/*
 * Sums all playing clips into one mono buffer, scales and limits it, then copies each sample to
 * every output channel. One-shots and loops keep their own read position between calls to mix,
 * which moves it on and drops finished one-shots. Empty clips are turned away on entry, and the
 * mixing loops rely on that.
 */
#include "app/platform/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// std::clamp would let NaN through, and one such voice would spoil the whole sum.
float clamp_volume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void Mixer::play(Clip clip, float volume) {
  if (!clip || clip->empty()) return;
  // Voices stay in starting order, so the front one is the oldest.
  if (voices_.size() >= max_voices_) voices_.erase(voices_.begin());
  voices_.push_back({std::move(clip), 0, clamp_volume(volume)});
}

void Mixer::loop(const std::string& channel, Clip clip, float volume, bool music) {
  if (!clip || clip->empty()) {
    stop(channel);
    return;
  }
  loops_[channel] = Voice{std::move(clip), 0, clamp_volume(volume), music};
}

void Mixer::stop(const std::string& channel) { loops_.erase(channel); }

void Mixer::set_master_volume(float volume) { master_volume_ = clamp_volume(volume); }

void Mixer::mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  const auto count = static_cast<std::size_t>(frames);
  scratch_.assign(count, 0.0f);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = *voice.clip;
    const std::size_t n = std::min(count, samples.size() - voice.at);
    for (std::size_t i = 0; i < n; ++i) scratch_[i] += samples[voice.at + i] * voice.volume;
    voice.at += n;
  }
  // A 1000-sample clip mixed 512 frames at a time gives 512, then 488, and is dropped here.
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.clip->size(); });
  for (auto& [name, voice] : loops_) {
    if (voice.music && !music_on_) continue;
    const std::vector<float>& samples = *voice.clip;
    for (std::size_t i = 0; i < count; ++i) {
      scratch_[i] += samples[voice.at] * voice.volume;
      voice.at = (voice.at + 1) % samples.size();
    }
  }
  const auto width = static_cast<std::size_t>(channels);
  for (std::size_t i = 0; i < count; ++i) {
    // Limited only after scaling: a sum of 1.6 at master volume 0.5 comes out as 0.8, uncut.
    const float sample = std::clamp(scratch_[i] * master_volume_, -1.0f, 1.0f);
    std::fill_n(out + i * width, width, sample);
  }
}

}  // namespace sdl
