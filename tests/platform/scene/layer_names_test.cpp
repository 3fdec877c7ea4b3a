/*
 * Checks how layer names from config/layers.json become layer numbers. The first two tests hand
 * text straight to LayerNames::Parse; the later ones write files under a TempAssets root and go
 * through LoadSceneText or LayerNames::Project, so they depend on which asset root is current.
 * Failures are compared as text, because the message must lead a reader to the file and the place
 * in it.
 */
#include "platform/scene/layer_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

// Lets a SceneLoadError be compared as text. A load that succeeds gives "no error", which matches
// none of the expected messages, and an exception of another type passes through and fails the
// test.
std::string ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const SceneLoadError& error) {
    return error.what();
  }
  return "no error";
}

TEST(LayerNames, IndexIsTheLayerAndGapsStayUnnamed) {
  const LayerNames layers = LayerNames::Parse(R"({"layers": ["Default", "", "Tables", "NPC"]})", "layers.json");
  EXPECT_EQ(layers.IndexOf("Default"), 0);
  EXPECT_EQ(layers.IndexOf("NPC"), 3);
  EXPECT_EQ(layers.IndexOf(""), std::nullopt);
  EXPECT_EQ(layers.IndexOf("npc"), std::nullopt);  // names are exact
  EXPECT_EQ(layers.List(), "Default, Tables, NPC");
}

TEST(LayerNames, ABadFileNamesItselfAndThePlace) {
  std::string tooMany = R"({"layers": [)";
  // Builds L0 to L32, 33 names and so one more than the 32 allowed. The comma goes before each
  // name but the first, which keeps the text valid JSON.
  for (int i = 0; i < 33; ++i) tooMany += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
  tooMany += "]}";
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"[]", "layers.json: expected {\"layers\""},
      {R"({"layers": [], "masks": 1})", "layers.json: /masks: unknown key"},
      {"{}", "layers.json: /layers: missing"},
      {R"({"layers": "NPC"})", "layers.json: /layers: expected an array"},
      {tooMany, "layers.json: /layers: at most 32 layers"},
      {R"({"layers": ["Default", 3]})", "layers.json: /layers/1: expected a layer name"},
      {R"({"layers": ["Default", "NPC", "NPC"]})", "layers.json: /layers/2: \"NPC\" is already layer 1"},
      {"{\"layers\": [\n  \"Default\",\n]}", "layers.json: line 3, column 1"},
  };
  for (const auto& c : cases) {
    const std::string message = ErrorOf([&] { LayerNames::Parse(c.text, "layers.json"); });
    // rfind from position 0 can match at the start alone, so this is a prefix test: the file and
    // place are fixed, the rest of the wording is free.
    EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
  }
}

TEST(LayerNames, TheLayerKeyTakesAProjectNameOrANumber) {
  TempAssets assets;
  assets.Write("config/layers.json", R"({"layers": ["Default", "Tables", "NPC"]})");
  World world;
  // "NPC" is the third name, so it becomes 2. The number 5 lies past the three names and is still
  // taken as it stands.
  LoadSceneText(world, R"({"objects": [{"name": "Guide", "layer": "NPC"}, {"name": "Chair", "layer": 5}]})", "s.json");
  EXPECT_EQ(world.FindByPath("Guide")->Layer, 2);
  EXPECT_EQ(world.FindByPath("Chair")->Layer, 5);

  const struct {
    const char* scene;
    const char* expected;
  } bad[] = {
      {R"({"objects": [{"layer": "NCP"}]})",
       "s.json: /objects/0/layer: unknown layer \"NCP\" (config/layers.json names: Default, Tables, NPC)"},
      {R"({"objects": [{"layer": 1.5}]})", "s.json: /objects/0/layer: expected an integer, found 1.5"},
      {R"({"objects": [{"layer": true}]})", "s.json: /objects/0/layer: expected a layer name or number"},
  };
  for (const auto& c : bad) EXPECT_EQ(ErrorOf([&] { LoadSceneText(world, c.scene, "s.json"); }), c.expected);
}

// A list kept from an earlier asset root would show here: with the previous test's names, "NPC"
// would load as layer 2 and ErrorOf would return "no error".
TEST(LayerNames, TheProjectFileIsReadForEachAssetRootAndItsErrorsNameIt) {
  {
    TempAssets assets;  // no config: numbers still load, names cannot
    World world;
    LoadSceneText(world, R"({"objects": [{"layer": 1}]})", "s.json");
    const std::string message = ErrorOf([&] { LoadSceneText(world, R"({"objects": [{"layer": "NPC"}]})", "s.json"); });
    EXPECT_EQ(message.rfind("s.json: /objects/0/layer: cannot look up layer \"NPC\": ", 0), 0u) << message;
    EXPECT_NE(message.find("config/layers.json: cannot open file"), std::string::npos) << message;
  }
  TempAssets assets;
  assets.Write("config/layers.json", R"({"layers": ["Default", 7]})");
  EXPECT_EQ(ErrorOf([] { LayerNames::Project(); }), "config/layers.json: /layers/1: expected a layer name (\"\" leaves the layer unnamed)");
}

}  // namespace
}  // namespace platform::scene_test
