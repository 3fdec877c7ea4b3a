#include "platform/app/asset_preloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/picture/sprite_library.h"
#include "platform/scene/template.h"
#include "tests/support/temp_assets.h"

namespace platform {
namespace {

// Read ahead a little at a time, the scenes' sprites and templates (and the scene files the list
// names) are in their libraries: the files can then go and a load still finds them. A broken
// file or a missing one stops nothing; the load that needs it says what is wrong.
TEST(AssetPreloaderTest, ReadsTheScenesAssetsAheadALittleAtATime) {
  test::TempAssets assets;
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
  assets.Write("scenes/scenes.json", R"(["scenes/preload_one.json"])");
  assets.Write("scenes/preload_one.json",
               R"({"objects": [{"name": "A", "Picture": {"Sprite": "art/preload_a.svg"}},
                               {"name": "B", "Spawner": {"Spawn": "templates/preload_t.json", "Broken": "templates/preload_bad.json",
                                                         "Controller": "animations/preload_missing.json"}}]})");
  assets.Write("templates/preload_t.json", R"({"name": "T"})");
  assets.Write("templates/preload_bad.json", R"({"name": )");
  assets.Write("art/preload_a.svg", svg);

  AssetPreloader preloader;
  int calls = 1;
  while (preloader.ReadFor(0.0)) ++calls;
  EXPECT_TRUE(preloader.Done());
  EXPECT_GE(calls, 5) << "one asset a call when no time is given";
  EXPECT_FALSE(preloader.ReadFor(1.0));

  for (const char* file : {"templates/preload_t.json", "art/preload_a.svg"})
    std::filesystem::remove(FileSystem::AssetPath(file));
  std::string error;
  EXPECT_NE(SpriteLibrary::Of(EngineContext::Current()).Get("art/preload_a.svg", &error), nullptr) << error;
  EXPECT_NE(Templates::Load("templates/preload_t.json", &error), nullptr) << error;
  EXPECT_EQ(Templates::Load("templates/preload_bad.json", &error), nullptr);
  EXPECT_NE(error.find("templates/preload_bad.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
