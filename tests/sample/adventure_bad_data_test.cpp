// Broken adventure data refused at load, naming the file and the JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_loader.h"
#include "tests/sample/adventure_fixture.h"

namespace sample::test {
namespace {

using AdventureBadDataTest = AdventureFixture;

// Parsed anew for each case, so one case's broken field doesn't carry over into the next.
nlohmann::ordered_json SceneJson() {
  std::ifstream in(EATERY_SOURCE_DIR "/assets/scenes/adventure.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::ordered_json::parse(text.str());
}

// The index of the root object named `name` in the scene file.
std::size_t IndexOf(const nlohmann::ordered_json& scene, const std::string& name) {
  for (std::size_t i = 0; i < scene["objects"].size(); ++i)
    if (scene["objects"][i]["name"] == name) return i;
  // ADD_FAILURE marks the test failed without stopping it, so the function still has to return an
  // index.
  ADD_FAILURE() << "no object " << name;
  return 0;
}

// An asset folder that is the real one plus a projectile template with no body.
std::filesystem::path AssetsWithBodilessCog(const std::filesystem::path& under) {
  namespace fs = std::filesystem;
  const fs::path real = EATERY_SOURCE_DIR "/assets";
  const fs::path root = under / "assets";
  fs::create_directories(root / "templates");
  // Everything but templates is linked whole. That folder has to be a real directory here, because
  // a template is added below it, and writing through a link would put the file in the source
  // tree.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "templates") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "templates"))
    fs::create_directory_symlink(entry.path(), root / "templates" / entry.path().filename());
  // A real folder among the links, so the broken template stays under the test's data folder and
  // goes with it at TearDown.
  fs::create_directories(root / "templates/broken");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // folder is used.
  std::ofstream(root / "templates/broken/cog_without_body.json")
      << R"({"name": "Cog", "SpriteRenderer": {"Sprite": "art/adventure/cog.svg"}, "BoxCollider": {}, "Projectile": {}})";
  return root;
}

TEST_F(AdventureBadDataTest, BrokenActorsAreRefusedWithTheFileAndThePlace) {
  // The engine runs on the assembled assets, which lets the scene name the template without a
  // body, while SceneJson still reads the real scene file.
  Launch(AssetsWithBodilessCog(dataDir / "root").string());
  const struct {
    const char* object;
    const char* component;
    const char* field;
    nlohmann::ordered_json value;  // null removes the field
    const char* expected;
  } cases[] = {
      {"Zude", "ZudeController", "respawnPosition", nullptr, "/ZudeController/respawnPosition: expected the path of the respawn point"},
      {"Zude", "ZudeController", "projectilePrefab", "templates/broken/cog_without_body.json",
       "/ZudeController/projectilePrefab: template \"templates/broken/cog_without_body.json\" has no Body on its root"},
      {"Zude", "ZudeController", "projectilePrefab", "templates/adventure/hit_fx.json", "has no Projectile on its root"},
      {"Zude", "ZudeController", "projectilePrefab", nullptr, "/ZudeController/projectilePrefab: expected a template"},
      {"RobotX", "Enemy", "timeToChange", 0, "/Enemy/timeToChange: expected seconds between turns, above 0"},
      {"RobotX", "Enemy", "smokeParticleEffect", nullptr, "/Enemy/smokeParticleEffect: expected the path"},
      {"RobotY", "Enemy", "fixedParticleEffect", "templates/adventure/cog.json", "has no ParticleEffect on its root"},
      {"Gardener", "NonPlayerCharacter", "dialogBox", nullptr, "/NonPlayerCharacter/dialogBox: expected the path"},
  };
  for (const auto& c : cases) {
    auto scene = SceneJson();
    const std::size_t index = IndexOf(scene, c.object);
    // A reference into scene, so the erase or assignment below changes the text that is dumped and
    // loaded.
    auto& fields = scene["objects"][index][c.component];
    if (c.value.is_null())
      fields.erase(c.field);
    else
      fields[c.field] = c.value;
    // Stays empty if the load throws no SceneLoadError; both searches below then find nothing and
    // the case fails.
    std::string error;
    try {
      platform::LoadSceneText(World(), scene.dump(), "scenes/adventure.json");
    } catch (const platform::SceneLoadError& e) {
      error = e.what();
    }
    // The index is looked up by name, so the expected path holds when objects in the scene are
    // reordered. An object at index 4 gives "scenes/adventure.json: /objects/4".
    const std::string where = "scenes/adventure.json: /objects/" + std::to_string(index);
    EXPECT_NE(error.find(where), std::string::npos) << c.field << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.field << ": " << error;
  }
}

}  // namespace
}  // namespace sample::test
