#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/null_audio_mixer.h"
#include "platform/core/service.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

AudioClip MakeClip(double seconds) {
  AudioClip clip;
  clip.Name = "test";
  clip.Samples.assign(static_cast<std::size_t>(seconds * AudioClip::SampleRate) * AudioClip::Channels, 1000);
  return clip;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  NullAudioMixer mixer;
  Service<AudioMixer>::Scoped useMixer{&mixer};
  World world;
  AudioClip clip = MakeClip(1.0);
  AudioSource& source = [this]() -> AudioSource& {
    auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
    s.Clip = &clip;
    return s;
  }();
};

TEST_F(AudioSourceTest, MuteAndLoopReachASoundingVoiceAtOnce) {
  source.Play();
  source.Loop = true;  // switched right after Play, as music sources do
  source.Mute = true;
  mixer.Advance(2.5);
  EXPECT_TRUE(source.IsPlaying());  // looped past the clip's end, still "playing" while muted
  source.Mute = false;
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseStopsIsPlayingAndPlayRestartsFromTheBeginning) {
  source.Play();
  mixer.Advance(0.6);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  source.Play();  // restart: a full second again
  mixer.Advance(0.6);
  EXPECT_TRUE(source.IsPlaying());
  mixer.Advance(0.5);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopAlsoSilencesOneShotsAndDestroyStopsEverything) {
  source.PlayOneShot();
  source.PlayOneShot();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
  source.Stop();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
  source.Play();
  world.Destroy(source.Object());
  world.Step(1.0 / 60);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

}  // namespace
}  // namespace platform
