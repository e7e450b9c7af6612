/*
 * Checks when sounds and particle effects start and stop, including when their node or a parent is
 * hidden. Audio sources play into the headless audio service, which keeps lists of loops started,
 * channels stopped and one-shots played, and the tests compare those lists. Particle effects are
 * created under a pawn node and run by ticking the frame clock, 0.1 seconds at a time.
 */
#include <string>
#include <utility>
#include <vector>

#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/ParticleEffect.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

using Loops = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

struct AudioSourceTest : ui_test::UiTest {
  engine::Node& search = root.add_child("Search");
  ui::AudioSource& source = search.add_child("Sound").add_component<ui::AudioSource>();
  headless::HeadlessAudio& audio = headless::audio(*app);
};

TEST_F(AudioSourceTest, LoopPlaysOnTheNodePathChannelUntilStopped) {
  source.clip = "search";
  source.loop = true;
  source.play();
  EXPECT_TRUE(source.is_playing());
  // No channel was set, so the loop takes the node's path from the root as its channel.
  EXPECT_EQ(audio.looping, (Loops{{"UI Root/Search/Sound", "search"}}));
  source.stop();
  source.stop();  // a second stop has nothing to stop
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(audio.stopped, (Names{"UI Root/Search/Sound"}));
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOnceAndLeaveTheLoopAlone) {
  source.clip = "token_walk";
  source.play();
  EXPECT_FALSE(source.is_playing()) << "one-shots are not tracked";
  source.loop = true;
  source.channel = "table";
  source.clip = "music";
  // This loop goes to the named channel; the one-shot after it must neither replace nor stop it.
  source.play();
  source.play_one_shot("token_cut");
  EXPECT_EQ(audio.played, (Names{"token_walk", "token_cut"}));
  EXPECT_EQ(audio.looping, (Loops{{"table", "music"}}));
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, MutedSourcePlaysNothingAndMutingStopsTheLoop) {
  source.clip = "music";
  source.loop = true;
  source.play();
  source.set_mute(true);
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(audio.stopped, (Names{"UI Root/Search/Sound"}));

  // A muted source ignores loops and one-shots alike. The size stays 1 because the list still
  // holds the loop started before muting: stopping does not remove an entry.
  source.play();
  source.play_one_shot("token_cut");
  source.loop = false;
  source.play();
  EXPECT_EQ(audio.looping.size(), 1u);
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(AudioSourceTest, HiddenSourceStopsAndCannotStart) {
  source.clip = "music";
  source.loop = true;
  source.play();
  // Hiding the parent is enough to stop the source on its child.
  search.set_active(false);
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(audio.stopped, (Names{"UI Root/Search/Sound"}));
  source.play();
  source.play_one_shot("token_cut");
  EXPECT_EQ(audio.looping.size(), 1u);
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(AudioSourceTest, MovingTheLoopToAnotherChannelStopsTheOldOne) {
  source.clip = "music";
  source.loop = true;
  source.play();
  source.channel = "menu";
  // The source has to remember the channel its loop started on, since the field already names the
  // new one when the old loop is stopped.
  source.play();
  EXPECT_EQ(audio.stopped, (Names{"UI Root/Search/Sound"}));
  source.stop();
  EXPECT_EQ(audio.stopped, (Names{"UI Root/Search/Sound", "menu"}));
}

struct ParticleTest : ui_test::UiTest {
  engine::Node& pawn = root.add_child("Pawn");
};

TEST_F(ParticleTest, StopsByItselfAfterItsDuration) {
  auto& effect = ui::ParticleEffect::create(pawn, "particle_capture", 0.3);
  EXPECT_EQ(effect.node().name(), "particle_capture");
  EXPECT_EQ(effect.node().parent(), &pawn);
  EXPECT_TRUE(effect.is_playing()) << "an effect plays when it is shown";
  // Two ticks are 0.2 of the 0.3 seconds; the third ends the effect but leaves it in the tree, as
  // nothing asked for its removal.
  tick(2);
  EXPECT_TRUE(effect.is_playing());
  tick();
  EXPECT_FALSE(effect.is_playing());
  EXPECT_FALSE(effect.destroyed());
}

TEST_F(ParticleTest, DestroyOnFinishRemovesItsNode) {
  auto& effect = ui::ParticleEffect::create(pawn, "particle_arrive", 0.2);
  effect.destroy_on_finish = true;
  tick();
  EXPECT_NE(pawn.find("particle_arrive"), nullptr);
  // The second tick reaches 0.2 seconds, and the node is gone by the end of that same tick.
  tick();
  EXPECT_EQ(pawn.find("particle_arrive"), nullptr);
  EXPECT_EQ(pawn.child_count(), 0u);
}

TEST_F(ParticleTest, HidingStopsAndShowingRestarts) {
  auto& effect = ui::ParticleEffect::create(pawn, "coin_burst", 1.0);
  tick(4);
  effect.node().set_active(false);
  EXPECT_FALSE(effect.is_playing());
  effect.play();
  EXPECT_FALSE(effect.is_playing()) << "a hidden effect cannot play";
  // Showing it starts a new run from zero rather than going on from the 0.4 seconds already
  // played.
  effect.node().set_active(true);
  EXPECT_TRUE(effect.is_playing());
  EXPECT_EQ(effect.elapsed(), 0);
}

TEST_F(ParticleTest, LoopingEffectKeepsPlaying) {
  auto& effect = ui::ParticleEffect::create(pawn, "fireworks", 0.2);
  effect.loop = true;
  // Ten ticks are five times the effect's duration, so only stop() can end it.
  tick(10);
  EXPECT_TRUE(effect.is_playing());
  effect.stop();
  EXPECT_FALSE(effect.is_playing());
}

}  // namespace
