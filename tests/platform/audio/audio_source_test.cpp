#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/null_audio_mixer.h"
#include "platform/core/file_system.h"
#include "platform/scene/world.h"
#include "tests/platform/audio/audio_test_support.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { world.SetService<AudioMixer>(&mixer); }

  NullAudioMixer mixer;
  World world;
  // One second long, which the times passed to Advance below are measured against.
  AudioClip clip = test::ClipOfSeconds(1.0, 1000);
  // A reference must be bound when it is initialised, so the lambda creates the object, gives it
  // the clip and returns the component in one go. It uses world and clip, which therefore have to
  // be declared above it.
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
  // Two and a half lengths of the clip: without the loop the voice would have ended at 1.0.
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
  // The restart is what keeps this playing: 0.6 before it and 0.6 after it make 1.2, past the
  // clip's end. Counted from the restart, it ends between 0.6 and 1.1.
  mixer.Advance(0.6);
  EXPECT_TRUE(source.IsPlaying());
  mixer.Advance(0.5);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopAlsoSilencesOneShotsAndDestroyStopsEverything) {
  // Two one-shots of the same clip get a voice each; the second does not replace the first.
  source.PlayOneShot();
  source.PlayOneShot();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
  source.Stop();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
  source.Play();
  world.Destroy(source.Object());
  // The voices are counted after a step, so that the destruction has been carried out by then.
  world.Step(1.0 / 60);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

// Plays through a NullAudioMixer and keeps the voices it handed out, to look at each one.
class WatchedMixer final : public AudioMixer {
 public:
  using AudioMixer::Play;
  // The clips are readied by the mixer that plays them.
  void UseClipLibrary(AudioClipLibrary* library) { inner.UseClipLibrary(library); }
  VoiceId Play(const AudioClip& clip, const PlayOptions& options) override {
    const VoiceId voice = inner.Play(clip, options);
    Voices.push_back({&clip, voice});
    return voice;
  }
  void Stop(VoiceId voice) override { inner.Stop(voice); }
  void StopAll() override { inner.StopAll(); }
  void Pause(VoiceId voice) override { inner.Pause(voice); }
  void Resume(VoiceId voice) override { inner.Resume(voice); }
  void SetMuted(VoiceId voice, bool muted) override { inner.SetMuted(voice, muted); }
  void SetVolume(VoiceId voice, float volume) override { inner.SetVolume(voice, volume); }
  bool IsPlaying(VoiceId voice) const override { return inner.IsPlaying(voice); }
  bool IsPaused(VoiceId voice) const override { return inner.IsPaused(voice); }
  void Advance(double seconds) override { inner.Advance(seconds); }
  // The inner mixer follows the application's background state by itself.
  void SetSuspended(bool suspended) override { inner.SetSuspended(suspended); }
  bool IsSuspended() const override { return inner.IsSuspended(); }
  float AudibleVolume(VoiceId voice) const { return inner.AudibleVolume(voice); }
  double PositionSeconds(VoiceId voice) const { return inner.PositionSeconds(voice); }

  struct Voice {
    const AudioClip* Clip;
    VoiceId Id;
  };
  // In the order played, and kept after a voice ends, so the indexes in a test stay valid.
  std::vector<Voice> Voices;

 private:
  NullAudioMixer inner;
};

TEST(AudioSourceOneShot, AGivenClipPlaysOnceOnTopHonouringMuteAndVolume) {
  WatchedMixer mixer;
  World world;
  world.SetService<AudioMixer>(&mixer);
  const AudioClip music = test::ClipOfSeconds(1.0);
  const AudioClip hit = test::ClipOfSeconds(0.25);
  const AudioClip fixed = test::ClipOfSeconds(0.5);
  auto& source = world.CreateObject("robot").AddComponent<AudioSource>();
  source.Clip = &music;
  source.Loop = true;
  source.Volume = 0.5f;
  source.Play();
  source.PlayOneShot(&hit);
  source.PlayOneShot(nullptr);  // nothing
  ASSERT_EQ(mixer.Voices.size(), 2u);
  EXPECT_EQ(source.Clip, &music);  // its own clip stays
  const VoiceId own = mixer.Voices[0].Id;
  const VoiceId once = mixer.Voices[1].Id;
  EXPECT_EQ(mixer.Voices[1].Clip, &hit);
  EXPECT_FLOAT_EQ(mixer.AudibleVolume(once), 0.5f);

  source.Mute = true;  // reaches the one-shot at once
  EXPECT_EQ(mixer.AudibleVolume(once), 0.0f);
  source.PlayOneShot(&fixed);  // starts muted
  const VoiceId second = mixer.Voices[2].Id;
  EXPECT_EQ(mixer.AudibleVolume(second), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(second));

  mixer.Advance(0.3);  // the hit is over, the loop goes on
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(own));
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();  // as a repaired robot does before its two sounds
  EXPECT_FALSE(mixer.IsPlaying(second));
  source.PlayOneShot(&hit);
  source.PlayOneShot(&fixed);
  EXPECT_TRUE(source.IsPlaying());
  mixer.Advance(0.6);
  EXPECT_FALSE(source.IsPlaying());  // each played once, the own clip was not restarted
}

TEST(DeferredSynthesisTest, ASoundIsCheckedAtLoadButMadeWhenFirstPlayed) {
  const auto root = platform::test::MakeUniqueTempFolder("eatery-deferred");
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "ok.sound") << "tone beep\n  freq 440\n  length 0.2\n";
  std::ofstream(root / "sounds" / "bad.sound") << "tone beep\n  wave sqare\n";
  std::ofstream(root / "sounds" / "tap.sound") << "tone\n  freq 880\n";
  const auto previousRoot = FileSystem::AssetRoot();
  FileSystem::SetAssetRoot(root);

  AudioClipLibrary library;
  library.SetDeferredSynthesis(true);
  NullAudioMixer mixer;
  mixer.UseClipLibrary(&library);
  std::string error;
  EXPECT_EQ(library.Get("sounds/bad.sound", &error), nullptr);
  EXPECT_NE(error.find("sounds/bad.sound:2"), std::string::npos) << error;
  const AudioClip* clip = library.Get("sounds/ok.sound", &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(library.SynthesisCount(), 0);
  EXPECT_EQ(clip->FrameCount(), 0u);

  World world;
  world.SetService<AudioClipLibrary>(&library);
  world.SetService<AudioMixer>(&mixer);
  auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
  source.Clip = clip;
  source.Play();
  EXPECT_EQ(library.SynthesisCount(), 1);
  EXPECT_GT(clip->FrameCount(), 0u);
  EXPECT_TRUE(source.IsPlaying());
  source.Play();  // made once
  EXPECT_EQ(library.SynthesisCount(), 1);
  const AudioClip* tap = library.Get("sounds/tap.sound", &error);
  ASSERT_NE(tap, nullptr) << error;
  source.PlayOneShot(tap);  // a one-shot clip is made on its first play too
  EXPECT_EQ(library.SynthesisCount(), 2);
  EXPECT_GT(tap->FrameCount(), 0u);

  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

// A music source as the sound manager drives it on a muted device: played, set to loop and
// muted in one frame. Its clip is not made while it stays muted, though it counts as playing;
// unmuted, it is made at the end of that frame and sounds from its beginning.
TEST(DeferredSynthesisTest, MutedMusicIsMadeWhenFirstHeard) {
  const auto root = platform::test::MakeUniqueTempFolder("eatery-muted-music");
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "music.sound") << "loop yes\nlength 0.5\ntone\n  freq A4\n  length 0.45\n";
  const auto previousRoot = FileSystem::AssetRoot();
  FileSystem::SetAssetRoot(root);
  {
    AudioClipLibrary library;
    library.SetDeferredSynthesis(true);
    WatchedMixer mixer;
    mixer.UseClipLibrary(&library);
    std::string error;
    const AudioClip* music = library.Get("sounds/music.sound", &error);
    ASSERT_NE(music, nullptr) << error;
    World world;
    world.SetService<AudioMixer>(&mixer);
    auto& source = world.CreateObject("music").AddComponent<AudioSource>();
    source.Clip = music;
    source.Loop = true;
    source.Play();
    source.Loop = true;
    source.Mute = true;
    for (int frame = 0; frame < 120; ++frame) mixer.Advance(1.0 / 60);
    EXPECT_EQ(library.SynthesisCount(), 0);
    EXPECT_EQ(music->FrameCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(mixer.Voices.size(), 1u);
    const VoiceId voice = mixer.Voices[0].Id;

    source.Mute = false;
    mixer.Advance(1.0 / 60);
    EXPECT_EQ(library.SynthesisCount(), 1);
    EXPECT_DOUBLE_EQ(music->LengthSeconds(), 0.5);
    EXPECT_FLOAT_EQ(mixer.AudibleVolume(voice), 1.0f);
    EXPECT_NEAR(mixer.PositionSeconds(voice), 1.0 / 60, 1e-9);  // from its beginning
    mixer.Advance(0.5);  // and it loops
    EXPECT_NEAR(mixer.PositionSeconds(voice), 1.0 / 60, 1e-9);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
  }
  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
