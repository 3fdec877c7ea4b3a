#include "platform/audio/audio_clip_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/file_system.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is global to the process, so the old one is kept and put back in TearDown;
    // otherwise later tests would look in a deleted folder.
    previousRoot = FileSystem::AssetRoot();
    root = platform::test::MakeUniqueTempFolder("eatery_clip_library");
    std::filesystem::create_directories(root / "sounds");
    FileSystem::SetAssetRoot(root);
  }
  void TearDown() override {
    FileSystem::SetAssetRoot(previousRoot);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

  std::filesystem::path previousRoot, root;
  AudioClipLibrary library;
};

TEST_F(AudioClipLibraryTest, SynthesisesEachRecipeOnceAndKeepsTheClip) {
  Write("sounds/beep.sound", "tone\n  freq A5\n  length 0.05\n");
  std::string error;
  const AudioClip* first = library.Get("sounds/beep.sound", &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(first->Name, "sounds/beep.sound");
  EXPECT_GT(first->FrameCount(), 0u);

  std::filesystem::remove(root / "sounds/beep.sound");  // served from the cache from now on
  // The same pointer is expected, not just an equal clip, so callers can keep what they were
  // given.
  EXPECT_EQ(library.Get("sounds/beep.sound", &error), first);
  EXPECT_EQ(library.SynthesisCount(), 1);
}

TEST_F(AudioClipLibraryTest, FailuresNameTheFileAndAreNotRetried) {
  Write("sounds/broken.sound", "tone\n  wave sqare\n");
  std::string error;
  EXPECT_EQ(library.Get("sounds/broken.sound", &error), nullptr);
  // The error counts lines from 1 and quotes the unknown word.
  EXPECT_EQ(error, "sounds/broken.sound:2: unknown waveform \"sqare\"");

  Write("sounds/broken.sound", "tone\n");  // fixed on disk, but the failure is remembered
  error.clear();
  EXPECT_EQ(library.Get("sounds/broken.sound", &error), nullptr);
  EXPECT_EQ(error, "sounds/broken.sound:2: unknown waveform \"sqare\"");

  EXPECT_EQ(library.Get("sounds/missing.sound", &error), nullptr);
  EXPECT_NE(error.find("sounds/missing.sound"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  // A recipe that fails to parse or open never reaches synthesis, so it does not count.
  EXPECT_EQ(library.SynthesisCount(), 0);
  EXPECT_EQ(library.Get("sounds/missing.sound"), nullptr);  // the error out-parameter is optional
}

// Made a note or so at a time (as a browser page makes music between frames), the game's menu
// music (several layers, echo, a loop) comes out the same to the bit as made at once, and counts
// as one synthesis; while synthesis is held nothing is made.
TEST(AudioClipLibraryStepsTest, ReadyWithinMakesTheClipOverSeveralCallsAsReadyDoes) {
  const auto previousRoot = FileSystem::AssetRoot();
  FileSystem::SetAssetRoot(EATERY_SOURCE_DIR "/assets");
  AudioClipLibrary whole, steps;
  for (AudioClipLibrary* library : {&whole, &steps}) library->SetDeferredSynthesis(true);
  std::string error;
  const AudioClip* once = whole.Get("sounds/menu_music.sound", &error);
  const AudioClip* stepped = steps.Get("sounds/menu_music.sound", &error);
  ASSERT_TRUE(once && stepped) << error;
  whole.Ready(*once);

  steps.SetSynthesisHeld(true);
  EXPECT_FALSE(steps.ReadyWithin(*stepped, 1.0));
  EXPECT_TRUE(steps.IsUnmade(*stepped));
  steps.SetSynthesisHeld(false);
  int calls = 1;
  while (!steps.ReadyWithin(*stepped, 0.0)) {
    EXPECT_EQ(stepped->FrameCount(), 0u) << "no samples until the clip is whole";
    ++calls;
  }
  EXPECT_GT(calls, 10);
  EXPECT_FALSE(steps.IsUnmade(*stepped));
  EXPECT_EQ(steps.SynthesisCount(), 1);
  EXPECT_EQ(stepped->Name, once->Name);
  EXPECT_EQ(stepped->MadeToLoop, once->MadeToLoop);
  EXPECT_EQ(stepped->Samples, once->Samples);
  EXPECT_TRUE(steps.ReadyWithin(*stepped, 0.0));  // made: nothing more to do
  FileSystem::SetAssetRoot(previousRoot);
}

}  // namespace
}  // namespace platform
