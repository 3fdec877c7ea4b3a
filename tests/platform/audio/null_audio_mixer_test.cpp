/*
 * Checks the mixer's voice rules with no sound device: playback time moves only when a test calls
 * Advance, so positions and endings can be compared with worked-out numbers. Each test plays a
 * one-second clip, keeps the returned id, and passes that id to later calls to change or query the
 * voice. Whether a voice is playing, paused or audible are separate questions, and the tests often
 * ask more than one of them at the same moment.
 */
#include "platform/audio/null_audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/application.h"
#include "tests/platform/audio/audio_test_support.h"

namespace platform {
namespace {

using test::ClipOfSeconds;

// GoogleTest builds a new fixture for each test, so no voice or id carries over from one test to
// another.
class NullAudioMixerTest : public ::testing::Test {
 protected:
  NullAudioMixer mixer;
  AudioClip oneSecond = ClipOfSeconds(1.0);
};

TEST_F(NullAudioMixerTest, OneShotPlaysForItsLengthOnTheSteppedClock) {
  const VoiceId voice = mixer.Play(oneSecond, false);
  ASSERT_TRUE(voice.IsValid());
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Advance(0.5);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(mixer.PositionSeconds(voice), 0.5);
  // 0.5 + 0.4375 + 0.0625 is exactly 1.0 in binary floating point, so the last step lands on the
  // end without rounding; reaching the end already counts as finished.
  mixer.Advance(0.4375);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Advance(0.0625);  // exactly at the end
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(NullAudioMixerTest, LoopWrapsAndPlaysUntilStopped) {
  const VoiceId voice = mixer.Play(oneSecond, true);
  for (int frame = 0; frame < 150; ++frame) mixer.Advance(1.0 / 60.0);  // 2.5 s
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 2.5 s into a one-second loop leaves 0.5 s. The tolerance is needed because 1/60 has no exact
  // binary form and its error builds up over 150 steps.
  EXPECT_NEAR(mixer.PositionSeconds(voice), 0.5, 1e-9);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsPaused(voice));
}

TEST_F(NullAudioMixerTest, PauseHoldsThePlaceAndResumeCarriesOn) {
  const VoiceId voice = mixer.Play(oneSecond, false);
  mixer.Advance(0.75);
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  EXPECT_EQ(mixer.AudibleVolume(voice), 0.0f);
  mixer.Advance(10.0);  // a paused voice neither moves nor finishes
  EXPECT_DOUBLE_EQ(mixer.PositionSeconds(voice), 0.75);
  mixer.Resume(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 0.75 + 0.25 completes the second, which shows that the 10 s spent paused were not counted.
  mixer.Advance(0.25);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsPaused(voice));
}

TEST_F(NullAudioMixerTest, SuspendedVoicesStandStillUnheardAndCarryOnAfter) {
  const VoiceId voice = mixer.Play(oneSecond, false);
  const VoiceId paused = mixer.Play(oneSecond, false);
  mixer.Advance(0.25);
  mixer.Pause(paused);
  Application::Of(EngineContext::Current()).OnPauseChanged.Raise(true);  // the app went to the background
  EXPECT_TRUE(mixer.IsSuspended());
  mixer.Advance(5.0);
  // Suspension leaves the voice's own state alone, so it still reports playing although its
  // audible volume is zero.
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(mixer.PositionSeconds(voice), 0.25);
  EXPECT_EQ(mixer.AudibleVolume(voice), 0.0f);
  Application::Of(EngineContext::Current()).OnPauseChanged.Raise(false);
  EXPECT_EQ(mixer.AudibleVolume(voice), 1.0f);
  EXPECT_TRUE(mixer.IsPaused(paused)) << "a voice paused before stays paused";
  mixer.Advance(0.75);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(NullAudioMixerTest, MutedOrSilentVoicesStillPlayAndFinishOnTime) {
  // Not looping, muted from the start, at full volume.
  const VoiceId muted = mixer.Play(oneSecond, PlayOptions{false, true, 1.0f});
  const VoiceId quiet = mixer.Play(oneSecond, false);
  mixer.SetVolume(quiet, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(muted));
  EXPECT_TRUE(mixer.IsPlaying(quiet));
  EXPECT_EQ(mixer.AudibleVolume(muted), 0.0f);
  EXPECT_EQ(mixer.AudibleVolume(quiet), 0.0f);

  mixer.SetMuted(muted, false);
  mixer.SetVolume(quiet, 2.0f);  // clamped
  // Unmuting brings back the volume given to Play, since muting did not overwrite it.
  EXPECT_EQ(mixer.AudibleVolume(muted), 1.0f);
  EXPECT_EQ(mixer.AudibleVolume(quiet), 1.0f);
  mixer.Advance(1.0);
  EXPECT_FALSE(mixer.IsPlaying(muted));
  EXPECT_FALSE(mixer.IsPlaying(quiet));
}

TEST_F(NullAudioMixerTest, StaleIdsDoNothingEvenWhenTheirSlotIsReused) {
  const VoiceId old = mixer.Play(oneSecond, false);
  mixer.Stop(old);
  const VoiceId fresh = mixer.Play(oneSecond, false);
  // The ids must differ even if both voices used the same slot; otherwise the calls on the old id
  // below would reach the new voice.
  ASSERT_NE(old, fresh);
  mixer.Pause(old);
  mixer.SetMuted(old, true);
  mixer.Stop(old);
  EXPECT_TRUE(mixer.IsPlaying(fresh));
  EXPECT_EQ(mixer.AudibleVolume(fresh), 1.0f);
  EXPECT_FALSE(mixer.IsPlaying(old));

  // The default id names nothing.
  mixer.Stop(VoiceId{});
  EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
  EXPECT_TRUE(mixer.IsPlaying(fresh));
}

TEST_F(NullAudioMixerTest, RunsOutOfVoicesGracefullyAndEmptyClipsDoNotPlay) {
  std::vector<VoiceId> voices;
  // Looping voices never finish by themselves, so every slot stays taken.
  for (int i = 0; i < AudioMixer::VoiceCount; ++i) voices.push_back(mixer.Play(oneSecond, true));
  for (const VoiceId voice : voices) EXPECT_TRUE(voice.IsValid());
  EXPECT_FALSE(mixer.Play(oneSecond, false).IsValid());
  mixer.StopAll();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
  EXPECT_TRUE(mixer.Play(oneSecond, false).IsValid());

  // Only one voice is active here, so the refusal comes from the clip having no samples, not from
  // a lack of slots.
  EXPECT_FALSE(mixer.Play(AudioClip{}, false).IsValid());
}

}  // namespace
}  // namespace platform
