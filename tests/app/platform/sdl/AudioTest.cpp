/*
 * Tests sound in three layers: the synthesizer that makes named clips, the mixer that adds them
 * up, and the SDL output that plays them on a device. The first two are called directly and their
 * samples checked on the test thread. Each mix moves the playing sounds forward, so the order and
 * length of the mix calls matter. The device tests pick SDL's driver through an environment
 * variable before they create the audio object, and depend on real time, as the device takes
 * samples on its own thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/sdl/Mixer.h"
#include "app/platform/sdl/SdlAudio.h"
#include "app/platform/sdl/ToneSynth.h"
#include "tests/support/TestApp.h"

namespace {

constexpr int kRate = 22050;

sdl::Mixer::Clip clip_of(std::vector<float> samples) {
  return std::make_shared<const std::vector<float>>(std::move(samples));
}

// Mixes `frames` frames of `channels` channels and returns the interleaved samples.
std::vector<float> mixed(sdl::Mixer& mixer, int frames, int channels = 1) {
  // Filled with NaN so that a sample the mixer leaves unwritten fails the comparison, since NaN is
  // not near any number.
  std::vector<float> out(static_cast<std::size_t>(frames * channels), std::numeric_limits<float>::quiet_NaN());
  mixer.mix(out.data(), frames, channels);
  return out;
}

void expect_samples(const std::vector<float>& actual, const std::vector<float>& expected) {
  // Stops here when the sizes differ, because the loop indexes both vectors with the same i.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "sample " << i;
}

float peak(const std::vector<float>& samples) {
  float most = 0;
  for (const float s : samples) most = std::max(most, std::abs(s));
  return most;
}

TEST(ToneSynthTest, EveryNamedClipIsAnAudibleBoundedSound) {
  for (const char* name : {"token_start", "token_walk", "star_path", "token_cut", "token_finish", "token_arrow",
                           "timer_warning", "my_turn", "opponent_turn", "win", "player_left", "search", "menu_music",
                           "button"}) {
    SCOPED_TRACE(name);
    const auto samples = sdl::synthesize(name, kRate);
    ASSERT_TRUE(samples.has_value());
    ASSERT_FALSE(samples->empty());
    EXPECT_LE(peak(*samples), 1.0f);
    EXPECT_GT(peak(*samples), 0.05f);  // not silence
    // The same clip at twice the rate lasts as long: twice the samples.
    const auto doubled = sdl::synthesize(name, 2 * kRate);
    ASSERT_TRUE(doubled.has_value());
    // Two samples of leeway allow for lengths being rounded to whole samples at each rate.
    EXPECT_NEAR(static_cast<double>(doubled->size()), 2.0 * static_cast<double>(samples->size()), 2.0);
  }
}

TEST(ToneSynthTest, UnknownNamesAndUnusableRatesGiveNoClip) {
  EXPECT_FALSE(sdl::synthesize("no_such_clip", kRate).has_value());
  EXPECT_FALSE(sdl::synthesize("", kRate).has_value());
  // 7999 and 192001 are refused while 8000 is taken, so 8000 is the lowest usable rate.
  EXPECT_FALSE(sdl::synthesize("token_walk", 7999).has_value());
  EXPECT_FALSE(sdl::synthesize("token_walk", 192001).has_value());
  EXPECT_TRUE(sdl::synthesize("token_walk", 8000).has_value());
}

TEST(MixerTest, OneShotsAreScaledSummedClampedAndCopiedToEveryChannel) {
  sdl::Mixer mixer;
  mixer.play(clip_of({0.5f, 0.5f, -0.5f}), 0.5f);
  mixer.play(clip_of({0.8f, 0.8f}), 1.0f);
  // Four frames of two channels make eight samples. Frames one and two are 0.5 * 0.5 + 0.8 = 1.05,
  // cut to 1; in frame three only the first clip is left, -0.5 * 0.5 = -0.25; frame four is
  // silence.
  expect_samples(mixed(mixer, 4, 2), {1.0f, 1.0f,  // 0.25 + 0.8, clamped
                                      1.0f, 1.0f, -0.25f, -0.25f, 0.0f, 0.0f});
  EXPECT_EQ(mixer.voices(), 0u);  // both ended inside the buffer
}

TEST(MixerTest, AClipLongerThanABufferGoesOnInTheNext) {
  sdl::Mixer mixer;
  mixer.play(clip_of({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), 1.0f);
  expect_samples(mixed(mixer, 3), {0.1f, 0.2f, 0.3f});
  EXPECT_EQ(mixer.voices(), 1u);
  expect_samples(mixed(mixer, 3), {0.4f, 0.5f, 0.0f});
  EXPECT_EQ(mixer.voices(), 0u);
}

TEST(MixerTest, BadVolumesAndEmptyClipsAreHandled) {
  sdl::Mixer mixer;
  mixer.play(clip_of({0.5f}), std::numeric_limits<float>::quiet_NaN());
  mixer.play(clip_of({0.5f}), 7.0f);  // clamped to full volume
  mixer.play(clip_of({}), 1.0f);
  mixer.play(nullptr, 1.0f);
  // The empty and the null clip take no voice. The clip with the NaN volume does take one but adds
  // nothing: the 0.5 below comes from the other clip alone.
  EXPECT_EQ(mixer.voices(), 2u);
  expect_samples(mixed(mixer, 1), {0.5f});
}

TEST(MixerTest, BeyondTheVoiceLimitTheOldestOneShotMakesWay) {
  sdl::Mixer mixer(2);
  mixer.play(clip_of({0.1f}), 1.0f);
  mixer.play(clip_of({0.2f}), 1.0f);
  mixer.play(clip_of({0.4f}), 1.0f);
  EXPECT_EQ(mixer.voices(), 2u);
  // 0.2 + 0.4 = 0.6 shows that the oldest clip was dropped; without the newest the sum would be
  // 0.3.
  expect_samples(mixed(mixer, 1), {0.6f});
}

TEST(MixerTest, LoopsWrapAroundUntilStoppedAndAChannelHoldsOneLoop) {
  sdl::Mixer mixer;
  mixer.loop("search", clip_of({0.1f, 0.2f, 0.3f}), 1.0f);
  // Five frames from a three-sample loop: it starts again inside the buffer, at the fourth frame.
  expect_samples(mixed(mixer, 5), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f});
  EXPECT_TRUE(mixer.looping("search"));
  // A new clip on the channel replaces the old one and starts from its beginning.
  mixer.loop("search", clip_of({0.5f, 0.25f}), 1.0f);
  expect_samples(mixed(mixer, 3), {0.5f, 0.25f, 0.5f});
  mixer.stop("search");
  mixer.stop("never_started");
  EXPECT_FALSE(mixer.looping("search"));
  expect_samples(mixed(mixer, 2), {0.0f, 0.0f});
  // Looping an empty clip silences the channel.
  mixer.loop("search", clip_of({0.5f}), 1.0f);
  mixer.loop("search", clip_of({}), 1.0f);
  EXPECT_FALSE(mixer.looping("search"));
}

TEST(MixerTest, MusicSwitchHoldsMusicLoopsAndLeavesOtherSoundsAlone) {
  sdl::Mixer mixer;
  // The last argument marks this loop as music, the only kind that set_music_on holds.
  mixer.loop("menu", clip_of({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, true);
  mixer.loop("search", clip_of({0.01f}), 1.0f);
  expect_samples(mixed(mixer, 1), {0.11f});
  mixer.set_music_on(false);
  mixer.play(clip_of({0.5f}), 1.0f);
  // With the music held, the one-shot and the search loop give 0.5 + 0.01, then the loop alone
  // 0.01.
  expect_samples(mixed(mixer, 2), {0.51f, 0.01f});
  // One frame was played before the hold, so the music resumes at its second sample: 0.2 + 0.01,
  // then 0.3 + 0.01.
  mixer.set_music_on(true);
  // The music goes on from where it was held.
  expect_samples(mixed(mixer, 2), {0.21f, 0.31f});
}

TEST(MixerTest, TheMasterVolumeScalesEverySoundAndMutesAtZero) {
  sdl::Mixer mixer;
  mixer.loop("menu", clip_of({0.4f}), 1.0f, true);
  mixer.play(clip_of({0.2f, 0.2f, 0.2f, 0.2f}), 1.0f);
  mixer.set_master_volume(0.5f);
  // (0.4 + 0.2) * 0.5 = 0.3: the master volume applies to music and one-shots alike.
  expect_samples(mixed(mixer, 1), {0.3f});
  mixer.set_master_volume(0);
  expect_samples(mixed(mixer, 1), {0.0f});
  // The volume is already 0 here, so this checks that a NaN neither reaches the output nor brings
  // the sound back.
  mixer.set_master_volume(std::nanf(""));
  expect_samples(mixed(mixer, 1), {0.0f});
  mixer.set_master_volume(1);
  // The one-shot has four samples and this is the fourth frame: 0.4 + 0.2 = 0.6 shows that the
  // clip kept moving while muted and has not yet ended.
  expect_samples(mixed(mixer, 1), {0.6f});  // the sounds went on where they were
}

// Writes a mono 16-bit WAV file of `samples`.
void write_wav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate) {
  std::ofstream out(file, std::ios::binary);
  // Both helpers write the number as it lies in memory, which matches WAV's byte order on a
  // little-endian machine.
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The size that follows RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // Length of the format fields that follow, up to the bits per sample.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes per sample.
  u32(static_cast<std::uint32_t>(rate * 2));
  // Bytes per frame, then bits per sample.
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
}

// SDL's dummy driver: a real device path that consumes samples on its own thread, with no
// sound card.
struct SdlAudioTest : ::testing::Test {
  // Runs before each test, so it also undoes the driver name that the test without a device sets.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Waits (bounded) until the device has played every one-shot.
  static bool drained(const sdl::SdlAudio& audio) {
    // At most 500 waits of 10 ms, about five seconds, so a stalled device fails the test and does
    // not hang it.
    for (int i = 0; i < 500 && audio.voices_playing() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return audio.voices_playing() == 0;
  }
};

TEST_F(SdlAudioTest, NamedClipsPlayThroughTheDeviceAndUnknownOnesPlayNothing) {
  sdl::SdlAudio audio;
  ASSERT_TRUE(audio.is_open());
  audio.play("no_such_clip", 1);
  EXPECT_EQ(audio.voices_playing(), 0u);
  audio.play("token_walk", 1);
  audio.play("token_cut", 1);
  // At least one and not exactly two, because the device thread may already have finished a clip.
  EXPECT_GE(audio.voices_playing(), 1u);
  EXPECT_TRUE(drained(audio));
  // A loop keeps sounding and is not a one-shot; stopping it is safe to repeat.
  audio.loop("UI Root/Search", "search", 0.5f);
  EXPECT_EQ(audio.voices_playing(), 0u);
  audio.stop("UI Root/Search");
  audio.stop("UI Root/Search");
}

TEST_F(SdlAudioTest, WavInTheSoundFolderReplacesTheMadeClip) {
  const auto folder = testing_support::fresh_folder("sounds");
  // A full second of sound, far longer than the made walking step (0.07 s).
  write_wav(folder / "token_walk.wav", std::vector<std::int16_t>(8000, 12000), 8000);
  // The file's 8000 Hz differs from the output rate, so the clip has to be converted to keep its
  // length of one second.
  sdl::SdlAudio audio({.sound_folder = folder, .rate = kRate});
  ASSERT_TRUE(audio.is_open());
  audio.play("token_walk", 1);
  // 300 ms is well past the end of the made clip and well short of the file's full second, so a
  // voice still playing tells the two apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(audio.voices_playing(), 1u);  // still playing: the file's clip, not the made one
  EXPECT_TRUE(drained(audio));
}

TEST_F(SdlAudioTest, WithoutADeviceEveryCallDoesNothing) {
  // Must come before the constructor below, and replaces the dummy driver from SetUp with a name
  // SDL cannot open.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  sdl::SdlAudio audio;
  EXPECT_FALSE(audio.is_open());
  audio.play("token_walk", 1);
  audio.loop("menu", "menu_music", 1);
  audio.set_music_on(false);
  audio.stop("menu");
  EXPECT_EQ(audio.voices_playing(), 0u);
}

}  // namespace
