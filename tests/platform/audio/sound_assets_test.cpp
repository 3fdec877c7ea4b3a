// Every recipe in assets/sounds/ must load and synthesise, and since nobody can listen here, each
// is checked by the numbers: no clipping, no DC offset, a sensible loudness for its kind, a
// fitting length, no click at the start or end of a one-shot, and a seamless wrap for a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip_library.h"
#include "platform/core/file_system.h"

namespace platform {
namespace {

enum class Kind { Music, Jingle, Effect };

struct Expected {
  Kind kind;
  double minSeconds;
  double maxSeconds;
};

// The sounds the game and the sample scene ask for, with what each must be like.
const std::map<std::string, Expected> kSounds = {
    {"menu_music", {Kind::Music, 8.0, 16.0}},     {"gameplay_music", {Kind::Music, 8.0, 16.0}},
    {"result", {Kind::Jingle, 1.5, 4.0}},         {"correct", {Kind::Effect, 0.3, 2.5}},
    {"wrong", {Kind::Effect, 0.2, 1.2}},          {"sit", {Kind::Effect, 0.1, 0.8}},
    {"scan", {Kind::Effect, 0.2, 1.2}},           {"clean_plates", {Kind::Effect, 0.2, 1.5}},
    {"wipe_table", {Kind::Effect, 0.3, 1.5}},     {"cleaned_table", {Kind::Effect, 0.3, 2.5}},
    {"change_gloves", {Kind::Effect, 0.2, 1.2}},  {"wastafel", {Kind::Effect, 1.8, 2.5}},
    {"countdown", {Kind::Effect, 3.0, 3.0}},      {"tap", {Kind::Effect, 0.03, 0.15}},
    {"throw", {Kind::Effect, 0.1, 0.8}},          {"pickup", {Kind::Effect, 0.1, 0.8}},
    {"hurt", {Kind::Effect, 0.1, 0.8}},           {"talk", {Kind::Effect, 0.2, 1.0}},
};

struct Levels {
  double peak = 0.0;
  double dcLeft = 0.0, dcRight = 0.0;
  double rms = 0.0;
  double loudest50ms = 0.0;  // RMS of the loudest 50 ms, the loudness of a short effect
};

double At(const AudioClip& clip, std::size_t frame, int channel) {
  return clip.Samples[frame * AudioClip::Channels + channel] / 32768.0;
}

Levels Measure(const AudioClip& clip) {
  Levels levels;
  const std::size_t frames = clip.FrameCount();
  double squares = 0.0;
  std::vector<double> power(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    const double left = At(clip, f, 0), right = At(clip, f, 1);
    levels.peak = std::max({levels.peak, std::fabs(left), std::fabs(right)});
    levels.dcLeft += left;
    levels.dcRight += right;
    power[f] = (left * left + right * right) / 2.0;
    squares += power[f];
  }
  levels.dcLeft /= static_cast<double>(frames);
  levels.dcRight /= static_cast<double>(frames);
  levels.rms = std::sqrt(squares / static_cast<double>(frames));
  const std::size_t window = std::min<std::size_t>(frames, AudioClip::SampleRate / 20);
  double sum = 0.0;
  for (std::size_t f = 0; f < frames; ++f) {
    sum += power[f];
    if (f >= window) sum -= power[f - window];
    if (f + 1 >= window) levels.loudest50ms = std::max(levels.loudest50ms, std::sqrt(std::max(sum, 0.0) / window));
  }
  return levels;
}

class SoundAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = FileSystem::AssetRoot();
    FileSystem::SetAssetRoot(EATERY_SOURCE_DIR "/assets");
  }
  void TearDown() override { FileSystem::SetAssetRoot(previousRoot); }

  std::filesystem::path previousRoot;
};

TEST_F(SoundAssetsTest, EveryRecipeSynthesisesToAFittingCleanClip) {
  std::set<std::string> found;
  AudioClipLibrary library;
  for (const auto& entry : std::filesystem::directory_iterator(FileSystem::AssetPath("sounds"))) {
    if (entry.path().extension() != ".sound") continue;
    const std::string name = entry.path().stem().string();
    const std::string path = "sounds/" + entry.path().filename().string();
    found.insert(name);
    SCOPED_TRACE(path);

    std::string error;
    const AudioClip* clip = library.Get(path, &error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_GT(clip->FrameCount(), 0u);
    const Levels levels = Measure(*clip);
    EXPECT_LT(levels.peak, 0.95) << "too close to clipping";
    EXPECT_LT(std::fabs(levels.dcLeft), 0.002);
    EXPECT_LT(std::fabs(levels.dcRight), 0.002);

    const auto expected = kSounds.find(name);
    const Kind kind = expected != kSounds.end() ? expected->second.kind : Kind::Effect;
    switch (kind) {
      case Kind::Music:
        // A bed under the effects: steady, and quieter than they are at their loudest.
        EXPECT_TRUE(clip->MadeToLoop);
        EXPECT_GT(levels.rms, 0.06);
        EXPECT_LT(levels.rms, 0.16);
        break;
      case Kind::Jingle:
        EXPECT_FALSE(clip->MadeToLoop);
        EXPECT_GT(levels.rms, 0.06);
        EXPECT_LT(levels.loudest50ms, 0.32);
        break;
      case Kind::Effect:
        EXPECT_FALSE(clip->MadeToLoop);
        EXPECT_GT(levels.loudest50ms, 0.08) << "too quiet to notice";
        EXPECT_LT(levels.loudest50ms, 0.3) << "too loud beside the others";
        break;
    }
    if (expected != kSounds.end()) {
      EXPECT_GE(clip->LengthSeconds(), expected->second.minSeconds - 1e-9);
      EXPECT_LE(clip->LengthSeconds(), expected->second.maxSeconds + 1e-9);
    }

    const std::size_t last = clip->FrameCount() - 1;
    for (int channel = 0; channel < AudioClip::Channels; ++channel) {
      if (clip->MadeToLoop) {
        // The wrap is no bigger a step than the ones just before and after it.
        double nearby = 0.0;
        for (std::size_t f = 1; f < 64; ++f) {
          nearby = std::max(nearby, std::fabs(At(*clip, f, channel) - At(*clip, f - 1, channel)));
          nearby = std::max(nearby, std::fabs(At(*clip, last - f + 1, channel) - At(*clip, last - f, channel)));
        }
        EXPECT_LE(std::fabs(At(*clip, 0, channel) - At(*clip, last, channel)), nearby * 1.5 + 1.0 / 32768.0);
      } else {
        EXPECT_LT(std::fabs(At(*clip, 0, channel)), 0.01) << "starts with a click";
        EXPECT_LT(std::fabs(At(*clip, last, channel)), 0.01) << "ends with a click";
      }
    }
  }
  for (const auto& [name, expected] : kSounds) EXPECT_TRUE(found.count(name)) << "missing sounds/" << name << ".sound";
}

TEST_F(SoundAssetsTest, MusicLoopsAreWholeBars) {
  AudioClipLibrary library;
  // 8 bars of 4 at 120 BPM, and at 140 BPM: whole frames both, so no drift across loops.
  EXPECT_EQ(library.Get("sounds/menu_music.sound")->FrameCount(), 8u * 4u * 22050u);
  EXPECT_EQ(library.Get("sounds/gameplay_music.sound")->FrameCount(), 8u * 4u * 18900u);
}

TEST_F(SoundAssetsTest, CountdownTicksOnceASecond) {
  AudioClipLibrary library;
  const AudioClip* clip = library.Get("sounds/countdown.sound");
  ASSERT_NE(clip, nullptr);
  for (int second = 0; second < 3; ++second) {
    // Loud in the first tenth of each second, quiet for the rest of it.
    double head = 0.0, rest = 0.0;
    const std::size_t start = static_cast<std::size_t>(second) * AudioClip::SampleRate;
    for (std::size_t f = start; f < start + AudioClip::SampleRate; ++f) {
      double& loudest = f < start + AudioClip::SampleRate / 10 ? head : rest;
      loudest = std::max(loudest, std::fabs(At(*clip, f, 0)));
    }
    EXPECT_GT(head, 0.2) << "second " << second;
    EXPECT_LT(rest, 0.01) << "second " << second;
  }
}

}  // namespace
}  // namespace platform
