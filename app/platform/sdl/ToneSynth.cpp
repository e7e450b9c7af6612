/*
 * Maps a clip name to mono float samples computed from sines and noise. A known name sizes a Track
 * in seconds, adds tones and knocks at time offsets, and takes the finished buffer. Voices add
 * into the same samples, so overlapping ones mix, and whatever runs past the end of the track is
 * cut off. The noise seed starts from a constant, so the same name and rate give the same samples
 * on each call.
 */
#include "app/platform/sdl/ToneSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sdl {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

class Track {
 public:
  Track(int rate, float seconds) : rate_(static_cast<float>(rate)), samples_(static_cast<std::size_t>(seconds * rate_)) {}

  // A tone gliding from `from` to `to` Hz, starting at `at` s for `length` s, with a quick rise
  // and a decay of `decay` per second. `shape` 0 is a sine, 1 a soft square.
  void tone(float at, float length, float from, float to, float gain, float decay = 6, float shape = 0) {
    float phase = 0;
    for_span(at, length, [&](std::size_t i, float t) {
      const float f = from + (to - from) * (t / length);
      // Phase is summed step by step so a glide stays continuous; taking the sine of 2 pi f t with
      // a changing f would sweep too far.
      phase += kTwoPi * f / rate_;
      const float sine = std::sin(phase);
      // tanh flattens the peaks and the division restores full height: shape 0.2 scales the sine
      // by 2.2, and tanh(2.2) is about 0.976.
      const float wave = shape > 0 ? std::tanh(sine * (1 + 6 * shape)) / std::tanh(1 + 6 * shape) : sine;
      samples_[i] += wave * gain * envelope(t, length, decay);
    });
  }

  // Noise shaped like a knock, brighter with a larger `brightness` in (0, 1].
  void noise(float at, float length, float gain, float brightness, float decay = 30) {
    float low = 0;
    for_span(at, length, [&](std::size_t i, float t) {
      seed_ = seed_ * 1664525u + 1013904223u;
      const float white = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
      // A one-pole low-pass: at brightness 1 the noise passes unchanged, at 0.35 the output moves
      // 35% of the way to each new value.
      low += (white - low) * brightness;
      samples_[i] += low * gain * envelope(t, length, decay);
    });
  }

  // Overlapping voices can sum beyond full scale, hence the clamp. The buffer is moved out, so
  // call this last.
  std::vector<float> take() {
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    return std::move(samples_);
  }

 private:
  template <class Write>
  void for_span(float at, float length, const Write& write) {
    // Negative values are raised to 0 first, as casting a negative float to an unsigned type is
    // undefined.
    const auto first = static_cast<std::size_t>(std::max(at, 0.0f) * rate_);
    const auto count = static_cast<std::size_t>(std::max(length, 0.0f) * rate_);
    for (std::size_t k = 0; k < count && first + k < samples_.size(); ++k) {
      write(first + k, static_cast<float>(k) / rate_);
    }
  }

  // Rises over 4 ms and falls over the last 10 ms, so a tone starts and ends near zero without a
  // click; 5 ms before the end the release factor is 0.5.
  static float envelope(float t, float length, float decay) {
    const float attack = std::min(1.0f, t / 0.004f);
    const float release = std::min(1.0f, (length - t) / 0.01f);
    return attack * std::max(release, 0.0f) * std::exp(-decay * t);
  }

  // Must stay declared before samples_, whose initial size is computed from it.
  float rate_;
  std::vector<float> samples_;
  std::uint32_t seed_ = 12345;
};

float note(int semitones_from_a4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f); }

std::vector<float> menu_music(int rate) {
  // Eight bars of a light tune over a bass line, 2 s per two bars, looping cleanly.
  constexpr float kBeat = 0.25f;
  constexpr std::array<int, 32> kMelody = {3, 7, 10, 7, 3, 7, 10, 15, 5, 8, 12, 8, 5, 8, 12, 17,
                                           2, 5, 10, 5, 2, 5, 10, 14, 3, 7, 10, 7, 3, 10, 7, 3};
  constexpr std::array<int, 8> kBass = {-21, -21, -19, -19, -26, -26, -21, -21};
  // The 32 melody notes of 0.25 s and the 8 bass notes of 1 s both fill 8 s, and each tone ends
  // before its slot does, leaving silence at the loop point.
  Track track(rate, kBeat * kMelody.size());
  for (std::size_t i = 0; i < kMelody.size(); ++i) {
    const float at = static_cast<float>(i) * kBeat;
    const float f = note(kMelody[i]);
    track.tone(at, kBeat * 0.95f, f, f, 0.16f, 5, 0.2f);
  }
  for (std::size_t i = 0; i < kBass.size(); ++i) {
    const float f = note(kBass[i]);
    track.tone(static_cast<float>(i) * 4 * kBeat, 4 * kBeat * 0.98f, f, f, 0.14f, 1.2f, 0.6f);
  }
  return track.take();
}

}  // namespace

std::optional<std::vector<float>> synthesize(std::string_view name, int rate) {
  if (rate < 8000 || rate > 192000) return std::nullopt;
  if (name == "token_start") {
    Track t(rate, 0.2f);
    t.tone(0, 0.2f, 420, 940, 0.5f, 8);
    return t.take();
  }
  if (name == "token_walk") {
    Track t(rate, 0.07f);
    t.tone(0, 0.07f, 760, 620, 0.45f, 45);
    t.noise(0, 0.03f, 0.15f, 0.5f, 80);
    return t.take();
  }
  if (name == "star_path") {
    Track t(rate, 0.45f);
    const std::array<int, 3> chime = {15, 19, 22};
    for (std::size_t i = 0; i < chime.size(); ++i) {
      const float f = note(chime[i]);
      t.tone(static_cast<float>(i) * 0.08f, 0.3f, f, f, 0.3f, 9);
    }
    return t.take();
  }
  if (name == "token_cut") {
    Track t(rate, 0.4f);
    t.noise(0, 0.25f, 0.5f, 0.35f, 10);
    t.tone(0, 0.4f, 620, 110, 0.4f, 5, 0.7f);
    return t.take();
  }
  if (name == "token_finish") {
    Track t(rate, 0.8f);
    const std::array<int, 4> fanfare = {3, 7, 10, 15};
    for (std::size_t i = 0; i < fanfare.size(); ++i) {
      const float f = note(fanfare[i]);
      // The last note is held: it starts at 0.36 s and ends at 0.78 s, just inside the 0.8 s
      // track.
      const float length = i + 1 == fanfare.size() ? 0.42f : 0.14f;
      t.tone(static_cast<float>(i) * 0.12f, length, f, f, 0.32f, 3, 0.3f);
    }
    return t.take();
  }
  if (name == "token_arrow") {
    // The dice roll: knocks of a die tumbling on a board, closer together as it settles.
    Track t(rate, 0.6f);
    const std::array<float, 7> knocks = {0.0f, 0.11f, 0.2f, 0.28f, 0.35f, 0.41f, 0.46f};
    for (std::size_t i = 0; i < knocks.size(); ++i) {
      // Knocks soften from gain 0.55 to 0.25, and the last ends at 0.52 s.
      t.noise(knocks[i], 0.06f, 0.55f - 0.05f * static_cast<float>(i), 0.6f, 60);
      t.tone(knocks[i], 0.04f, 340, 260, 0.2f, 70);
    }
    return t.take();
  }
  if (name == "timer_warning") {
    Track t(rate, 0.1f);
    t.tone(0, 0.1f, 1040, 1040, 0.4f, 18);
    return t.take();
  }
  if (name == "my_turn") {
    // Two rising notes: your dice is ready.
    Track t(rate, 0.3f);
    t.tone(0, 0.12f, note(7), note(7), 0.3f, 10);
    t.tone(0.12f, 0.18f, note(12), note(12), 0.3f, 8);
    return t.take();
  }
  if (name == "opponent_turn") {
    Track t(rate, 0.18f);
    t.tone(0, 0.18f, note(0), note(0), 0.22f, 14);
    return t.take();
  }
  if (name == "win") {
    Track t(rate, 1.2f);
    const std::array<int, 5> rising = {3, 7, 10, 15, 19};
    for (std::size_t i = 0; i < rising.size(); ++i) {
      const float f = note(rising[i]);
      const float length = i + 1 == rising.size() ? 0.6f : 0.15f;
      t.tone(static_cast<float>(i) * 0.13f, length, f, f, 0.3f, 2.5f, 0.3f);
    }
    return t.take();
  }
  if (name == "player_left") {
    Track t(rate, 0.45f);
    t.tone(0, 0.45f, note(3), note(-9), 0.3f, 4);
    return t.take();
  }
  if (name == "search") {
    Track t(rate, 1.0f);
    // Both tones end at 0.35 s, so the other 0.65 s is a silent gap between pings if the clip
    // loops.
    t.tone(0, 0.35f, 880, 880, 0.35f, 9);
    t.tone(0, 0.35f, 1320, 1320, 0.12f, 12);
    return t.take();
  }
  if (name == "menu_music") return menu_music(rate);
  if (name == "button") {
    Track t(rate, 0.05f);
    t.tone(0, 0.05f, 1500, 1100, 0.4f, 60);
    return t.take();
  }
  return std::nullopt;
}

}  // namespace sdl
