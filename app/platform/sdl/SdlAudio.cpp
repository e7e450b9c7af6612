/*
 * Turns clip names into mono float samples at the device's rate and hands them to a mixer that
 * SDL's audio thread drains through fill. The control methods run on the caller's thread and share
 * mixer_ with that callback, so they touch it only while holding the device lock. Clips are made
 * before the lock is taken, because reading a file or synthesizing under it would hold up the
 * sound. The callback does not use clips_, so the lock does not cover it.
 */
#include "app/platform/sdl/SdlAudio.h"

#include <cstring>
#include <system_error>
#include <vector>

#include "app/platform/sdl/ResourceName.h"
#include "app/platform/sdl/ToneSynth.h"
#include "common/Log.h"

namespace sdl {
namespace {

// Clip names looked up at most; beyond this unknown names are not remembered (nor logged).
constexpr std::size_t kMaxClipNames = 128;

}  // namespace

SdlAudio::SdlAudio(AudioOptions options) : options_(std::move(options)), rate_(options_.rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ludo::logf("audio: no sound ({}); the app stays silent", SDL_GetError());
    return;
  }
  // Recorded apart from device_, so the destructor still quits the subsystem when no device
  // opened.
  subsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = options_.rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // The format may not change, since fill writes floats; rate and channel count may, and are read
  // back from got.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    ludo::logf("audio: no device opens ({}); the app stays silent", SDL_GetError());
    return;
  }
  rate_ = got.freq;
  channels_ = got.channels;
  // The device opens paused, so channels_ holds the real count before fill first runs.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing ends the callback before mixer_, which it reads, is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  // Bytes to frames: 8192 bytes are 2048 floats, or 1024 frames in stereo.
  const int frames = length / static_cast<int>(sizeof(float)) / audio.channels_;
  // SDL hands a byte buffer meant for floats of the device's format.
  audio.mixer_.mix(reinterpret_cast<float*>(stream), frames, audio.channels_);
}

void SdlAudio::play(const std::string& name, float volume) {
  if (!is_open()) return;
  Mixer::Clip samples = clip(name);
  if (!samples) return;
  SDL_LockAudioDevice(device_);
  mixer_.play(std::move(samples), volume);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::loop(const std::string& channel, const std::string& name, float volume) {
  if (!is_open()) return;
  Mixer::Clip samples = clip(name);
  SDL_LockAudioDevice(device_);
  if (samples) {
    mixer_.loop(channel, std::move(samples), volume, options_.music_clips.contains(name));
  } else {
    // A name with no clip silences the channel instead of leaving its former loop running.
    mixer_.stop(channel);
  }
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(const std::string& channel) {
  if (!is_open()) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop(channel);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::set_music_on(bool on) {
  if (!is_open()) return;
  SDL_LockAudioDevice(device_);
  mixer_.set_music_on(on);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::set_master_volume(float volume) {
  if (!is_open()) return;
  SDL_LockAudioDevice(device_);
  mixer_.set_master_volume(volume);
  SDL_UnlockAudioDevice(device_);
}

std::size_t SdlAudio::voices_playing() const {
  if (!is_open()) return 0;
  SDL_LockAudioDevice(device_);
  const std::size_t voices = mixer_.voices();
  SDL_UnlockAudioDevice(device_);
  return voices;
}

Mixer::Clip SdlAudio::clip(const std::string& name) {
  // A null entry also counts as found, so an unknown name is not looked for or logged again.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  Mixer::Clip made;
  if (!options_.sound_folder.empty() && safe_resource_name(name)) {
    const std::filesystem::path file = options_.sound_folder / (name + ".wav");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) made = load_wav(file);
  }
  // Also reached when the WAV exists but fails to load, so a bad override falls back to the
  // synthesized sound.
  if (!made) {
    if (auto samples = synthesize(name, rate_)) made = std::make_shared<const std::vector<float>>(std::move(*samples));
  }
  // With the table full, a clip is still returned but is built again on each request.
  if (clips_.size() >= kMaxClipNames) return made;
  if (!made) ludo::logf("audio: no clip is called \"{}\"", name);
  clips_.emplace(name, made);
  return made;
}

Mixer::Clip SdlAudio::load_wav(const std::filesystem::path& file) const {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &wav, &data, &length) == nullptr) {
    ludo::logf("audio: cannot read {}: {}", file.string(), SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT convert{};
  const int built = SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, rate_);
  if (built < 0) {
    ludo::logf("audio: cannot convert {}: {}", file.string(), SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and may need up to len_mult times the input size on the way, so the
  // buffer is made that large.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  std::size_t bytes = length;
  if (convert.needed != 0) {
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) {
      ludo::logf("audio: cannot convert {}: {}", file.string(), SDL_GetError());
      return nullptr;
    }
    bytes = static_cast<std::size_t>(convert.len_cvt);
  }
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  if (samples.empty()) return nullptr;
  return std::make_shared<const std::vector<float>>(std::move(samples));
}

}  // namespace sdl
