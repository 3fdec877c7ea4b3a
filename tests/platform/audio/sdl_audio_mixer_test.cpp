// The SDL mixer proven on SDL's `disk` audio driver, which writes the mixed output to a file: a
// played clip must show up there, a muted or paused one must not. The device runs on its own
// thread at the driver's pace; the tests wait for it to write a given amount (a bounded number of
// 1 ms waits) and assert only on what was written, never on time.
#include "platform/audio/sdl_audio_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"

namespace platform {
namespace {

// Room for what was mixed before a call but written after it: the stdio buffer in front of the
// file and the device buffers in flight.
constexpr std::uintmax_t kSlackBytes = 96 * 1024;
constexpr std::uintmax_t kWindowBytes = 64 * 1024;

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

class SdlDiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    outputPath = std::filesystem::temp_directory_path() /
                 ("eatery_disk_audio_" + std::to_string(::getpid()) + "_" + test->name() + ".raw");
    driver = std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "disk");
    file = std::make_unique<ScopedEnv>("SDL_DISKAUDIOFILE", outputPath.string());
    delay = std::make_unique<ScopedEnv>("SDL_DISKAUDIODELAY", "2");  // ~10x real time
    mixer = std::make_unique<SdlAudioMixer>();
    ASSERT_EQ(mixer->DriverName(), "disk");
  }

  void TearDown() override {
    mixer.reset();
    std::error_code ignored;
    std::filesystem::remove(outputPath, ignored);
  }

  std::uintmax_t Written() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(outputPath, ec);
    return ec ? 0 : size;
  }

  // Lets the device write until the file holds `bytes`, for at most a bounded number of waits.
  void WaitUntilWritten(std::uintmax_t bytes) {
    for (int i = 0; i < 20000 && Written() < bytes; ++i) SDL_Delay(1);
    ASSERT_GE(Written(), bytes) << "the disk driver stopped writing";
  }

  // Closes the device (flushing the file) and returns the samples written from `fromByte`.
  std::vector<std::int16_t> FinishAndRead(std::uintmax_t fromByte, std::uintmax_t toByte = UINTMAX_MAX) {
    mixer.reset();
    std::ifstream in(outputPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    const std::uintmax_t end = std::min<std::uintmax_t>(toByte, bytes.size());
    for (std::uintmax_t i = fromByte & ~std::uintmax_t{1}; i + 1 < end; i += 2) {
      std::int16_t sample;
      std::memcpy(&sample, bytes.data() + i, 2);
      samples.push_back(sample);
    }
    return samples;
  }

  static int Loudest(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int loudest = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
    return loudest;
  }

  std::filesystem::path outputPath;
  std::unique_ptr<ScopedEnv> driver, file, delay;
  std::unique_ptr<SdlAudioMixer> mixer;
  AudioClip clip = SynthesizedTone();
};

TEST_F(SdlDiskAudioTest, APlayedClipReachesTheOutput) {
  const std::uintmax_t before = Written();
  const VoiceId voice = mixer->Play(clip, true);
  ASSERT_TRUE(voice.IsValid());
  EXPECT_TRUE(mixer->IsPlaying(voice));
  WaitUntilWritten(before + kSlackBytes + kWindowBytes);
  EXPECT_TRUE(mixer->IsPlaying(voice));  // a loop keeps playing
  EXPECT_GT(Loudest(FinishAndRead(before)), 8000);  // the tone is at half scale
}

TEST_F(SdlDiskAudioTest, AMutedVoicePlaysSilentlyUntilUnmuted) {
  const std::uintmax_t before = Written();
  const VoiceId voice = mixer->Play(clip, PlayOptions{true, true, 1.0f});
  WaitUntilWritten(before + kSlackBytes + kWindowBytes);
  EXPECT_TRUE(mixer->IsPlaying(voice));  // muted is still playing
  mixer->SetMuted(voice, false);
  const std::uintmax_t unmuted = Written();
  WaitUntilWritten(unmuted + kSlackBytes + kWindowBytes);
  const auto samples = FinishAndRead(before);
  const std::size_t unmutedSample = static_cast<std::size_t>(unmuted - before) / 2;
  EXPECT_EQ(Loudest(samples, 0, unmutedSample), 0);  // muted from its very first buffer
  EXPECT_GT(Loudest(samples, unmutedSample), 8000);
}

TEST_F(SdlDiskAudioTest, APausedVoiceFallsSilentAndResumes) {
  const std::uintmax_t before = Written();
  const VoiceId voice = mixer->Play(clip, true);
  mixer->Pause(voice);
  const std::uintmax_t paused = Written();
  EXPECT_FALSE(mixer->IsPlaying(voice));
  EXPECT_TRUE(mixer->IsPaused(voice));
  WaitUntilWritten(paused + kSlackBytes + kWindowBytes);
  EXPECT_TRUE(mixer->IsPaused(voice));  // pausing holds it; it does not finish

  mixer->Resume(voice);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  const std::uintmax_t resumed = Written();
  WaitUntilWritten(resumed + kSlackBytes + kWindowBytes);
  const auto samples = FinishAndRead(before);
  EXPECT_EQ(Loudest(samples, (paused + kSlackBytes - before) / 2, (resumed - before) / 2), 0);
  EXPECT_GT(Loudest(samples, (resumed - before) / 2), 8000);
}

TEST_F(SdlDiskAudioTest, AOneShotFinishesAndStopEndsALoop) {
  std::string error;
  const auto blip = ParseSoundRecipe("tone\n  length 0.02\n", "blip.sound", &error);
  ASSERT_TRUE(blip) << error;
  const AudioClip shortClip = Synthesize(*blip);
  const VoiceId once = mixer->Play(shortClip, false);
  const VoiceId loop = mixer->Play(clip, true);
  EXPECT_NE(once, loop);
  // 0.05 s of sound is 8.8 KB of output; well past that the one-shot must have finished.
  WaitUntilWritten(Written() + kSlackBytes + kWindowBytes);
  EXPECT_FALSE(mixer->IsPlaying(once));
  EXPECT_TRUE(mixer->IsPlaying(loop));
  mixer->Stop(loop);
  EXPECT_FALSE(mixer->IsPlaying(loop));
  EXPECT_FALSE(mixer->IsPaused(loop));
  mixer->Resume(loop);  // a stopped voice stays stopped
  EXPECT_FALSE(mixer->IsPlaying(loop));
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
