#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/null_audio_mixer.h"
#include "platform/core/file_system.h"
#include "platform/core/service.h"
#include "platform/scene/world.h"
#include "tests/platform/audio/audio_test_support.h"

namespace platform {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  NullAudioMixer mixer;
  Service<AudioMixer>::Scoped useMixer{&mixer};
  World world;
  AudioClip clip = test::ClipOfSeconds(1.0, 1000);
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

TEST(DeferredSynthesisTest, ASoundIsCheckedAtLoadButMadeWhenFirstPlayed) {
  const auto root = std::filesystem::temp_directory_path() / ("eatery-deferred-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "ok.sound") << "tone beep\n  freq 440\n  length 0.2\n";
  std::ofstream(root / "sounds" / "bad.sound") << "tone beep\n  wave sqare\n";
  const auto previousRoot = FileSystem::AssetRoot();
  FileSystem::SetAssetRoot(root);

  AudioClipLibrary library;
  library.SetDeferredSynthesis(true);
  Service<AudioClipLibrary>::Scoped useLibrary(&library);
  NullAudioMixer mixer;
  Service<AudioMixer>::Scoped useMixer(&mixer);
  std::string error;
  EXPECT_EQ(library.Get("sounds/bad.sound", &error), nullptr);
  EXPECT_NE(error.find("sounds/bad.sound:2"), std::string::npos) << error;
  const AudioClip* clip = library.Get("sounds/ok.sound", &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(library.SynthesisCount(), 0);
  EXPECT_EQ(clip->FrameCount(), 0u);

  World world;
  auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
  source.Clip = clip;
  source.Play();
  EXPECT_EQ(library.SynthesisCount(), 1);
  EXPECT_GT(clip->FrameCount(), 0u);
  EXPECT_TRUE(source.IsPlaying());
  source.Play();  // made once
  EXPECT_EQ(library.SynthesisCount(), 1);

  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
