#pragma once
// Mixes one-shot clips and named looping channels into interleaved float frames. Not locked:
// its owner keeps the audio thread out while changing it.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdl {

class Mixer {
 public:
  using Clip = std::shared_ptr<const std::vector<float>>;  // mono samples at the output rate

  // At most `max_voices` one-shots sound together; a new one beyond that replaces the oldest.
  explicit Mixer(std::size_t max_voices = 16) : max_voices_(max_voices == 0 ? 1 : max_voices) {}

  // Starts `clip` once at `volume` (clamped to [0, 1]; NaN is silence). An empty clip is ignored.
  void play(Clip clip, float volume);
  // Loops `clip` on `channel` from its start, replacing what the channel played. A `music` loop
  // falls silent while music is off, and goes on from where it was when music is on again.
  void loop(const std::string& channel, Clip clip, float volume, bool music = false);
  // Silences `channel`; nothing when it is not playing.
  void stop(const std::string& channel);

  // Writes `frames` frames of `channels` interleaved samples to `out`, in [-1, 1].
  void mix(float* out, int frames, int channels);

  void set_music_on(bool on) { music_on_ = on; }
  // Scales the whole mix (clamped to [0, 1]; NaN is silence).
  void set_master_volume(float volume);
  bool music_on() const { return music_on_; }

  std::size_t voices() const { return voices_.size(); }
  bool looping(const std::string& channel) const { return loops_.contains(channel); }

 private:
  struct Voice {
    Clip clip;
    std::size_t at = 0;
    float volume = 1;
    bool music = false;
  };
  std::size_t max_voices_;
  std::vector<Voice> voices_;
  std::map<std::string, Voice> loops_;
  std::vector<float> scratch_;
  bool music_on_ = true;
  float master_volume_ = 1;
};

}  // namespace sdl
