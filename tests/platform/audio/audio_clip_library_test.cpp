/*
 * Checks that the library makes each sound from its recipe file at most once and remembers both
 * clips and failures by path. The tests write recipes into a temporary asset root, then delete or
 * change them and ask again, so an unchanged answer proves that the file was not read a second
 * time.
 */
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

}  // namespace
}  // namespace platform
