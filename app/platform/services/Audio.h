#pragma once
// Sound output: named clips, one-shot or looping on a channel of their own.

#include <string>

namespace services {

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays a clip once at `volume` in [0, 1].
  virtual void play(const std::string& clip, float volume) = 0;
  // Starts or stops a looping clip on a named channel (menu music, the search sound).
  virtual void loop(const std::string& channel, const std::string& clip, float volume) = 0;
  virtual void stop(const std::string& channel) = 0;
  // Scales everything that sounds, playing or started later, by `volume` in [0, 1].
  virtual void set_master_volume(float volume) = 0;
};

}  // namespace services
