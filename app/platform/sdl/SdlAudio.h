#pragma once
// The app's sound through SDL audio: named clips, one-shots mixed together and named looping
// channels. A clip comes from "<name>.wav" in the sound folder when there is one, else it is made
// in code. When no audio device opens (no sound card, no driver) the app goes on silent: the
// failure is logged once and every call does nothing.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/platform/sdl/Mixer.h"
#include "app/platform/services/Audio.h"

namespace sdl {

struct AudioOptions {
  std::filesystem::path sound_folder;  // WAV overrides by clip name; empty for none
  int rate = 44100;                    // asked for; the device may choose another
  std::set<std::string, std::less<>> music_clips{"menu_music"};  // loops the music switch silences
};

class SdlAudio : public services::Audio {
 public:
  explicit SdlAudio(AudioOptions options = {});
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  // Whether a device is open and playing.
  bool is_open() const { return device_ != 0; }
  // The device's sample rate (the asked one while closed).
  int rate() const { return rate_; }

  // Plays a clip once; an unknown clip is logged once and plays nothing.
  void play(const std::string& clip, float volume) override;
  // Loops a clip on a channel, replacing what it played.
  void loop(const std::string& channel, const std::string& clip, float volume) override;
  void stop(const std::string& channel) override;

  // The settings' music switch: while off, loops of music clips are held silent and go on
  // where they were once it is on again.
  void set_music_on(bool on);
  void set_master_volume(float volume) override;

  // One-shots still sounding (0 while closed).
  std::size_t voices_playing() const;

 private:
  Mixer::Clip clip(const std::string& name);
  Mixer::Clip load_wav(const std::filesystem::path& file) const;
  static void fill(void* self, Uint8* stream, int length);

  AudioOptions options_;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  int channels_ = 2;
  Mixer mixer_;
  std::map<std::string, Mixer::Clip, std::less<>> clips_;  // made clips; null for unknown names
};

}  // namespace sdl
