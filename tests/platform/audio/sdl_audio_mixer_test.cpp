// The SDL mixer over SDL_mixer's real mixing, with the sound device taken out: this test program
// defines the SDL calls SDL_mixer makes on its device (open, pause, lock, unlock, close), so the
// library opens a device that has no thread and the test pulls each buffer of mixed output
// itself. Everything runs on the test's thread and moves only when it pulls: a played clip must
// show up in what is pulled, a muted or paused one must not, and a one-shot ends after its
// length of output, however busy the machine is.
#include "platform/audio/sdl_audio_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/sound_recipe.h"
#include "platform/scene/application.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/file_system.h"
#include "tests/support/test_folder.h"

namespace {

// The one device SDL_mixer may open here, and its mixing callback.
struct PulledDevice {
  static constexpr SDL_AudioDeviceID kId = 77;
  bool Open = false;
  bool Paused = true;  // SDL opens devices paused
  SDL_AudioSpec Format{};
};
PulledDevice device;

}  // namespace

extern "C" {

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* /*name*/, int isCapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int /*allowedChanges*/) {
  if (isCapture || device.Open || !desired || !desired->callback) return 0;
  device = PulledDevice{};
  device.Open = true;
  device.Format = *desired;  // no changes: the format asked for is the format mixed
  device.Format.silence = 0;
  device.Format.size = static_cast<Uint32>(desired->samples) * desired->channels * (SDL_AUDIO_BITSIZE(desired->format) / 8);
  if (obtained) *obtained = device.Format;
  return PulledDevice::kId;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID id, int pauseOn) {
  if (id == PulledDevice::kId) device.Paused = pauseOn != 0;
}

// Nothing mixes on another thread, so there is nothing to lock out.
void SDL_LockAudioDevice(SDL_AudioDeviceID) {}
void SDL_UnlockAudioDevice(SDL_AudioDeviceID) {}

void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
  if (id == PulledDevice::kId) device.Open = false;
}

}  // extern "C"

namespace platform {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : variable(name) {
    if (const char* old = std::getenv(name)) previous = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous) {
      setenv(variable, previous->c_str(), 1);
    } else {
      unsetenv(variable);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* variable;
  std::optional<std::string> previous;
};

AudioClip SynthesizedTone() {
  std::string error;
  const auto recipe = ParseSoundRecipe("loop yes\nlength 0.5\ntone\n  freq A4\n  length 0.45\n  volume 0.5\n", "tone.sound", &error);
  EXPECT_TRUE(recipe) << error;
  return Synthesize(*recipe);
}

// The mixed output of `seconds`, pulled in device-sized buffers as the device thread would.
std::vector<std::int16_t> Pull(double seconds) {
  EXPECT_TRUE(device.Open);
  const int frameBytes = device.Format.channels * static_cast<int>(sizeof(std::int16_t));
  const auto frames = static_cast<std::size_t>(seconds * device.Format.freq);
  std::vector<std::int16_t> samples(frames * device.Format.channels);
  Uint8* out = reinterpret_cast<Uint8*>(samples.data());
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  for (std::size_t done = 0; done < bytes;) {
    const int chunk = static_cast<int>(std::min<std::size_t>(device.Format.samples * frameBytes, bytes - done));
    if (device.Paused) {
      std::fill(out + done, out + done + chunk, Uint8{0});
    } else {
      device.Format.callback(device.Format.userdata, out + done, chunk);
    }
    done += static_cast<std::size_t>(chunk);
  }
  return samples;
}

int Loudest(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(int{sample}));
  return loudest;
}

class SdlPulledAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer = std::make_unique<SdlAudioMixer>();
    ASSERT_EQ(mixer->DriverName(), "dummy");
    ASSERT_TRUE(device.Open);
    ASSERT_FALSE(device.Paused);  // SDL_mixer starts its device
  }
  void TearDown() override {
    mixer.reset();
    EXPECT_FALSE(device.Open);
  }

  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<SdlAudioMixer> mixer;
  AudioClip clip = SynthesizedTone();
};

TEST_F(SdlPulledAudioTest, APlayedClipReachesTheOutput) {
  EXPECT_EQ(Loudest(Pull(0.05)), 0);  // nothing plays yet
  const VoiceId voice = mixer->Play(clip, true);
  ASSERT_TRUE(voice.IsValid());
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_GT(Loudest(Pull(0.1)), 8000);  // the tone is at half scale
  Pull(1.0);                            // twice round the loop
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->SetVolume(voice, 0.25f);
  const int quiet = Loudest(Pull(0.1));
  EXPECT_GT(quiet, 3000);
  EXPECT_LT(quiet, 5000);
}

TEST_F(SdlPulledAudioTest, AMutedVoicePlaysSilentlyUntilUnmuted) {
  const VoiceId voice = mixer->Play(clip, PlayOptions{true, true, 1.0f});
  EXPECT_EQ(Loudest(Pull(0.2)), 0);  // muted from its very first buffer
  EXPECT_TRUE(mixer->IsPlaying(voice));  // muted is still playing
  mixer->SetMuted(voice, false);
  EXPECT_GT(Loudest(Pull(0.1)), 8000);
}

TEST_F(SdlPulledAudioTest, APausedVoiceFallsSilentAndResumes) {
  const VoiceId voice = mixer->Play(clip, true);
  mixer->Pause(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_TRUE(mixer->IsPaused(voice));
  EXPECT_EQ(Loudest(Pull(0.2)), 0);
  EXPECT_TRUE(mixer->IsPaused(voice));  // pausing holds it; it does not finish

  mixer->Resume(voice);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_GT(Loudest(Pull(0.1)), 8000);
}

TEST_F(SdlPulledAudioTest, AOneShotEndsWithItsOutputAndStopEndsALoop) {
  std::string error;
  const auto blip = ParseSoundRecipe("tone\n  length 0.02\n", "blip.sound", &error);
  ASSERT_TRUE(blip) << error;
  const AudioClip shortClip = Synthesize(*blip);
  const VoiceId once = mixer->Play(shortClip, false);
  const VoiceId loop = mixer->Play(clip, true);
  EXPECT_NE(once, loop);
  Pull(shortClip.LengthSeconds() / 2);
  EXPECT_TRUE(mixer->IsPlaying(once));  // half of it is out
  Pull(shortClip.LengthSeconds());
  EXPECT_FALSE(mixer->IsPlaying(once));
  EXPECT_TRUE(mixer->IsPlaying(loop));
  mixer->Stop(loop);
  EXPECT_FALSE(mixer->IsPlaying(loop));
  EXPECT_FALSE(mixer->IsPaused(loop));
  mixer->Resume(loop);  // a stopped voice stays stopped
  EXPECT_FALSE(mixer->IsPlaying(loop));
  EXPECT_EQ(Loudest(Pull(0.05)), 0);
}

// A window opens the device after its first picture: what the game asked for meanwhile is kept
// and heard once the device opens; what it stopped is not.
TEST(SdlAudioMixerTest, VoicesAskedForBeforeTheDeviceOpensPlayOnceItDoes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const AudioClip music = SynthesizedTone();
  const AudioClip other = SynthesizedTone();
  SdlAudioMixer mixer(SdlAudioMixer::DeviceOpening::WhenAsked);
  EXPECT_FALSE(mixer.IsDeviceReady());
  EXPECT_FALSE(device.Open);
  const VoiceId heard = mixer.Play(music, PlayOptions{true, true, 0.25f});
  const VoiceId stopped = mixer.Play(other, true);
  const VoiceId paused = mixer.Play(other, true);
  EXPECT_NE(heard, stopped);
  mixer.SetMuted(heard, false);
  mixer.Stop(stopped);
  mixer.Pause(paused);
  mixer.Advance(0.1);  // no opening asked for: still waiting
  EXPECT_FALSE(mixer.IsDeviceReady());
  EXPECT_TRUE(mixer.IsPlaying(heard));
  EXPECT_FALSE(mixer.IsPlaying(stopped));
  EXPECT_FALSE(mixer.IsPlaying(paused));
  EXPECT_TRUE(mixer.IsPaused(paused));

  mixer.FinishOpening();
  ASSERT_TRUE(mixer.IsDeviceReady());
  ASSERT_TRUE(device.Open);
  EXPECT_EQ(mixer.DriverName(), "dummy");
  EXPECT_TRUE(mixer.IsPlaying(heard));
  EXPECT_FALSE(mixer.IsPlaying(stopped));
  EXPECT_TRUE(mixer.IsPaused(paused));
  // Only the unmuted voice at a quarter volume: the stopped one and the paused one add nothing.
  const int loudest = Loudest(Pull(0.1));
  EXPECT_GT(loudest, 3000);
  EXPECT_LT(loudest, 5000);
  mixer.Resume(paused);
  EXPECT_GT(Loudest(Pull(0.1)), 8000);
}

// A browser page has no thread to open the device on: it opens at the first advance, which the
// window makes after its first picture, on the caller's thread; voices asked for before play then.
TEST(SdlAudioMixerTest, OpenedAtTheFirstAdvanceTheDevicePlaysWhatWasAskedForBefore) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const AudioClip music = SynthesizedTone();
  SdlAudioMixer mixer(SdlAudioMixer::DeviceOpening::AtFirstAdvance);
  EXPECT_FALSE(mixer.IsDeviceReady());
  EXPECT_FALSE(device.Open);
  const VoiceId voice = mixer.Play(music, true);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Advance(1.0 / 60.0);
  ASSERT_TRUE(mixer.IsDeviceReady());
  ASSERT_TRUE(device.Open);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_GT(Loudest(Pull(0.1)), 8000);
}

// The menu music is not even made before the device opens: the window holds synthesis, and the
// opening makes the waiting clips and ends the hold.
TEST(SdlAudioMixerTest, HeldSynthesisOfAWaitingClipIsDoneWhenTheDeviceOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const auto previousRoot = FileSystem::AssetRoot();
  const auto root = platform::test::MakeUniqueTempFolder("eatery_mixer_hold");
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "music.sound") << "loop yes\nlength 0.5\ntone\n  freq A4\n  length 0.45\n  volume 0.5\n";
  FileSystem::SetAssetRoot(root);
  {
    AudioClipLibrary library;
    library.SetDeferredSynthesis(true);
    library.SetSynthesisHeld(true);
    std::string error;
    const AudioClip* music = library.Get("sounds/music.sound", &error);
    ASSERT_NE(music, nullptr) << error;
    SdlAudioMixer mixer(SdlAudioMixer::DeviceOpening::WhenAsked);
    mixer.UseClipLibrary(&library);
    library.Ready(*music);  // as a source does before playing: held, so nothing is made
    EXPECT_EQ(music->FrameCount(), 0u);
    const VoiceId voice = mixer.Play(*music, true);
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.FinishOpening();
    EXPECT_GT(music->FrameCount(), 0u);
    EXPECT_EQ(library.SynthesisCount(), 1);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_GT(Loudest(Pull(0.1)), 8000);
  }
  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

// Music started and muted in one frame, as the sound manager does on a muted device, is never
// made while it stays muted; unmuted, it is made and heard by the end of that frame. Music
// started unmuted is made by the end of its frame too, not inside Play.
TEST(SdlAudioMixerTest, MutedMusicIsMadeOnlyOnceItIsHeard) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const auto previousRoot = FileSystem::AssetRoot();
  const auto root = platform::test::MakeUniqueTempFolder("eatery_mixer_muted");
  std::filesystem::create_directories(root / "sounds");
  const std::string recipe = "loop yes\nlength 0.5\ntone\n  freq A4\n  length 0.45\n  volume 0.5\n";
  std::ofstream(root / "sounds" / "menu.sound") << recipe;
  std::ofstream(root / "sounds" / "game.sound") << recipe;
  FileSystem::SetAssetRoot(root);
  {
    AudioClipLibrary library;
    library.SetDeferredSynthesis(true);
    std::string error;
    const AudioClip* menu = library.Get("sounds/menu.sound", &error);
    const AudioClip* game = library.Get("sounds/game.sound", &error);
    ASSERT_TRUE(menu && game) << error;
    SdlAudioMixer mixer(SdlAudioMixer::DeviceOpening::WhenAsked);
    mixer.UseClipLibrary(&library);
    const VoiceId muted = mixer.Play(*menu, true);
    mixer.SetMuted(muted, true);
    mixer.FinishOpening();
    for (int frame = 0; frame < 3; ++frame) mixer.Advance(1.0 / 60);
    EXPECT_EQ(library.SynthesisCount(), 0);
    EXPECT_TRUE(mixer.IsPlaying(muted));
    EXPECT_EQ(Loudest(Pull(0.1)), 0);

    const VoiceId heard = mixer.Play(*game, true);  // the device is open now
    EXPECT_EQ(game->FrameCount(), 0u) << "made at the end of the frame, not inside Play";
    EXPECT_TRUE(mixer.IsPlaying(heard));
    mixer.Advance(1.0 / 60);
    EXPECT_GT(game->FrameCount(), 0u);
    EXPECT_GT(Loudest(Pull(0.1)), 8000);
    mixer.Stop(heard);
    EXPECT_FALSE(mixer.IsPlaying(heard));
    EXPECT_EQ(Loudest(Pull(0.1)), 0);

    mixer.SetMuted(muted, false);
    EXPECT_EQ(menu->FrameCount(), 0u);
    mixer.Advance(1.0 / 60);
    EXPECT_EQ(library.SynthesisCount(), 2);
    EXPECT_TRUE(mixer.IsPlaying(muted));
    EXPECT_GT(Loudest(Pull(0.1)), 8000);
    mixer.SetMuted(muted, true);  // made now: muting is only the volume again
    EXPECT_EQ(Loudest(Pull(0.1)), 0);
    EXPECT_TRUE(mixer.IsPlaying(muted));
  }
  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

// Music made a little at each Advance (a browser page's frames) plays, as far as the game can
// tell, from the start; it is heard once the Advance that finishes it has run.
TEST(SdlAudioMixerTest, MusicMadeOverSeveralAdvancesStartsOnceWhole) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const auto previousRoot = FileSystem::AssetRoot();
  const auto root = platform::test::MakeUniqueTempFolder("eatery_mixer_steps");
  std::filesystem::create_directories(root / "sounds");
  std::ofstream(root / "sounds" / "music.sound")
      << "loop yes\ntempo 120\nbars 1\ntrack tune\n  volume 0.5\n  notes A4:1 C5:1 E5:1 A5:1\n";
  FileSystem::SetAssetRoot(root);
  {
    AudioClipLibrary library;
    library.SetDeferredSynthesis(true);
    std::string error;
    const AudioClip* music = library.Get("sounds/music.sound", &error);
    ASSERT_NE(music, nullptr) << error;
    SdlAudioMixer mixer(SdlAudioMixer::DeviceOpening::WhenAsked);
    mixer.SetSynthesisSecondsPerAdvance(1e-9);  // one piece an Advance
    mixer.UseClipLibrary(&library);
    mixer.FinishOpening();
    const VoiceId voice = mixer.Play(*music, true);
    int advances = 0;
    for (; music->FrameCount() == 0 && advances < 100; ++advances) {
      EXPECT_TRUE(mixer.IsPlaying(voice));
      EXPECT_EQ(Loudest(Pull(0.02)), 0);
      mixer.Advance(1.0 / 60);
    }
    EXPECT_GT(advances, 2);
    EXPECT_LT(advances, 100);
    EXPECT_EQ(library.SynthesisCount(), 1);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_GT(Loudest(Pull(0.1)), 8000);
  }
  FileSystem::SetAssetRoot(previousRoot);
  std::filesystem::remove_all(root);
}

// The app in the background: everything falls silent, each voice keeps its own state, and only
// what sounded before carries on.
TEST_F(SdlPulledAudioTest, TheBackgroundSilencesEveryVoiceAndReturningResumesOnlyThoseThatSounded) {
  const VoiceId music = mixer->Play(clip, true);
  const VoiceId paused = mixer->Play(clip, true);
  mixer->Pause(paused);
  Application::Of(EngineContext::Current()).OnPauseChanged.Raise(true);
  EXPECT_TRUE(mixer->IsSuspended());
  EXPECT_EQ(Loudest(Pull(0.2)), 0);
  EXPECT_TRUE(mixer->IsPlaying(music));  // its own state: playing
  EXPECT_TRUE(mixer->IsPaused(paused));
  const VoiceId startedMeanwhile = mixer->Play(clip, true);
  EXPECT_EQ(Loudest(Pull(0.1)), 0) << "a voice started while suspended waits";
  mixer->Resume(paused);  // resumed while suspended: it carries on after, not now
  EXPECT_EQ(Loudest(Pull(0.1)), 0);
  mixer->Stop(startedMeanwhile);

  Application::Of(EngineContext::Current()).OnPauseChanged.Raise(false);
  EXPECT_FALSE(mixer->IsSuspended());
  EXPECT_TRUE(mixer->IsPlaying(music));
  EXPECT_TRUE(mixer->IsPlaying(paused));
  EXPECT_FALSE(mixer->IsPlaying(startedMeanwhile));
  const int both = Loudest(Pull(0.1));
  mixer->Stop(paused);
  const int one = Loudest(Pull(0.1));
  EXPECT_GT(one, 8000);
  EXPECT_GT(both, one + 4000) << "two voices sound again, the stopped one does not";
}

TEST(SdlAudioMixerTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  SdlAudioMixer mixer;
  EXPECT_EQ(mixer.DriverName(), "dummy");
  EXPECT_FALSE(mixer.IsSilent());
  const AudioClip clip = SynthesizedTone();
  const VoiceId voice = mixer.Play(clip, true);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
}  // namespace platform
