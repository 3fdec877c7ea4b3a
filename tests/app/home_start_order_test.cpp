// The home screen starts the same whatever order the home scene file lists its objects in: the
// real scene, and a copy of the assets whose home scene has its top-level objects reversed (the
// canvas before the managers), on the headless engine's stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/save_keys.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/picture/sprite.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/save/save_store.h"
#include "platform/scene/world.h"
#include "screens/home_ui.h"
#include "screens/sound/sound_manager.h"
#include "tests/support/test_folder.h"

namespace eatery {
namespace {

namespace fs = std::filesystem;

// What the player sees and hears once the home screen has started.
struct HomeStart {
  // Holds "on", "off" or "other" in place of the sprite's pointer, because each run has its own
  // engine, gone by the time two runs are compared. It stays empty when Start gives up early.
  std::string mutePicture;
  bool musicPlaying = false;
  bool musicMuted = false;
  std::string notice;
  bool operator==(const HomeStart&) const = default;
};

class HomeStartOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    platform::Log::SetEchoToStderr(false);
    const fs::path shipped = EATERY_SOURCE_DIR "/assets";
    // The whole asset folder is copied so that the two runs differ in nothing but the home scene
    // file rewritten below.
    fs::copy(shipped, reversedAssets, fs::copy_options::recursive);
    // An ordered_json keeps the keys of each object as the file has them; the plain json type
    // would sort them and change more than the order under test.
    nlohmann::ordered_json scene;
    std::ifstream(shipped / "scenes/home.json") >> scene;
    auto& objects = scene["objects"];
    // Reversing an empty or one-object list would change nothing, and the comparison would then
    // pass without testing anything.
    ASSERT_GT(objects.size(), 2u);
    // Only the top level turns round: A, B, C becomes C, B, A, while the children inside each
    // object keep their order.
    std::reverse(objects.begin(), objects.end());
    std::ofstream(reversedAssets / "scenes/home.json") << scene.dump(2);
  }
  void TearDown() override { platform::Log::SetEchoToStderr(true); }

  // Runs one engine on `assets` for three frames and reads the result off the live components.
  // `run` names a data folder of its own, so no run meets another's save.
  HomeStart Start(const fs::path& assets, bool savedMute, const std::string& run) {
    const fs::path data = folder.Path() / run;
    // The setting has to be in the save before the engine below starts on the same folder.
    platform::SaveStore(data / "save.json").SetBool(SaveKeys::AudioMute, savedMute);
    platform::ProgramOptions options;
    options.Headless = true;
    options.DataDir = data.string();
    options.AssetsDir = assets.string();
    options.Frames = 1000;
    platform::Engine engine(Description(), options);
    std::string error;
    EXPECT_TRUE(engine.Start(&error)) << error;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine.RunFrame());

    HomeStart seen;
    HomeUI* home = nullptr;
    for (auto* root : engine.GetWorld().Roots())
      for (HomeUI* found : root->GetComponentsInChildren<HomeUI>()) home = found;
    SoundManager* sound = SoundManager::Of(engine.GetWorld());
    EXPECT_TRUE(home && sound && sound->SourceMenuBGM && home->MuteButtonImage && home->CopyrightText) << run;
    // EXPECT_TRUE only records the failure, and ASSERT cannot be used in a function that returns a
    // value, so this return keeps the null pointers from being followed.
    if (!home || !sound || !sound->SourceMenuBGM || !home->MuteButtonImage || !home->CopyrightText) return seen;
    const platform::Sprite* picture = home->MuteButtonImage->Sprite;
    seen.mutePicture = picture == home->MuteButtonOff ? "off" : picture == home->MuteButtonOn ? "on" : "other";
    seen.musicPlaying = sound->SourceMenuBGM->IsPlaying();
    seen.musicMuted = sound->SourceMenuBGM->Mute;
    seen.notice = home->CopyrightText->Text;
    return seen;
  }

  // Must stay declared above reversedAssets, whose initializer calls folder.Path().
  platform::test::TestFolder folder{"eatery_home_order"};
  const fs::path reversedAssets = folder.Path() / "assets";
};

TEST_F(HomeStartOrderTest, TheHomeScreenStartsTheSameWithTheSceneFilesObjectsReversed) {
  for (bool muted : {false, true}) {
    const std::string tag = muted ? "muted" : "sound";
    const HomeStart normal = Start(EATERY_SOURCE_DIR "/assets", muted, tag + "-normal");
    const HomeStart reversed = Start(reversedAssets, muted, tag + "-reversed");
    // The shipped order is held to fixed values first; otherwise two runs that failed alike would
    // count as equal.
    EXPECT_EQ(normal.mutePicture, muted ? "off" : "on");
    // Expected in both passes: muted music still plays, and only its Mute flag differs.
    EXPECT_TRUE(normal.musicPlaying);
    EXPECT_EQ(normal.musicMuted, muted);
    EXPECT_NE(normal.notice.find("\tVer "), std::string::npos) << normal.notice;
    EXPECT_EQ(reversed.mutePicture, normal.mutePicture) << tag;
    EXPECT_EQ(reversed.musicPlaying, normal.musicPlaying) << tag;
    EXPECT_EQ(reversed.musicMuted, normal.musicMuted) << tag;
    EXPECT_EQ(reversed.notice, normal.notice) << tag;
  }
}

}  // namespace
}  // namespace eatery
