// Seeded mutations of a valid scene through the loader: each one loads or fails with a
// SceneLoadError naming the file, and a failure leaves the world empty. The fuzz target
// (fuzz/scene_file_fuzz.cpp) does the same without end; this keeps a fixed slice of it in the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/json_document.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

constexpr const char* kValidScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Home", "active": false, "Panel": {"OnClick": [{"target": "Canvas/Home", "component": "Panel", "operation": "Open", "argument": 1}]}},
    {"name": "Title", "position": [1, 2], "rotation": 90, "scale": [2, 2]}]},
  {"name": "Hero", "tag": "Player", "layer": 2, "Mover": {"Speed": 4, "Target": "Canvas/Title", "Partner": "Table/Seat",
    "Spots": [[1, 2], [3, 4, 5]], "Waves": [{"Count": 2, "DelaySeconds": 1.5}], "Spawn": "templates/table.json"}},
  {"template": "templates/table.json", "name": "Table", "position": [0, -3], "Mover": {"Label": "near"}}
]})";

constexpr const char* kTable = R"({"name": "Table", "Mover": {"Target": "Seat"},
  "children": [{"name": "Seat", "Mover": {"Partner": ""}}]})";

// Bytes that tend to change the structure rather than only a value.
constexpr char kAlphabet[] = "{}[]\",:0123456789.-eE truefalsn/\\\nSeatTableHeroMoverPanel";

// Byte edits: mostly break the syntax.
std::string MutateBytes(std::string text, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = text.empty() ? 0 : rng() % text.size();
    switch (rng() % 4) {
      case 0:
        if (!text.empty()) text[at] = kAlphabet[rng() % (sizeof(kAlphabet) - 1)];
        break;
      case 1:
        text.erase(at, 1 + rng() % 8);
        break;
      case 2:
        text.insert(at, 1, kAlphabet[rng() % (sizeof(kAlphabet) - 1)]);
        break;
      default: {  // a piece of the file copied elsewhere
        const std::size_t from = text.empty() ? 0 : rng() % text.size();
        text.insert(at, text.substr(from, 1 + rng() % 24));
        break;
      }
    }
  }
  return text;
}

void CollectPaths(const OrderedJson& node, const JsonPointer& at, std::vector<JsonPointer>& out) {
  out.push_back(at);
  if (node.is_object())
    for (auto it = node.begin(); it != node.end(); ++it) CollectPaths(it.value(), at / it.key(), out);
  else if (node.is_array())
    for (std::size_t i = 0; i < node.size(); ++i) CollectPaths(node[i], at / i, out);
}

// Tree edits: valid JSON with values removed, swapped, retyped or renamed, so the loader's own
// checks (types, references, templates, bindings) get the work.
std::string MutateTree(const std::string& text, std::mt19937& rng) {
  OrderedJson document = OrderedJson::parse(text);
  const OrderedJson scalars[] = {0, -1, 2.5, 70000000000, "Seat", "Canvas/Title", "templates/table.json", "", true,
                                 nullptr, OrderedJson::array(), OrderedJson::object()};
  const int edits = 1 + static_cast<int>(rng() % 3);
  for (int e = 0; e < edits; ++e) {
    std::vector<JsonPointer> paths;
    CollectPaths(document, JsonPointer(), paths);
    if (paths.size() < 2) break;
    const JsonPointer target = paths[1 + rng() % (paths.size() - 1)];
    OrderedJson& parent = document[target.parent_pointer()];
    switch (rng() % 4) {
      case 0:  // remove it
        if (parent.is_object()) parent.erase(target.back());
        else parent.erase(static_cast<std::size_t>(std::stoul(target.back())));
        break;
      case 1:  // a copy of another value in its place
        document[target] = OrderedJson(document[paths[rng() % paths.size()]]);
        break;
      case 2:
        document[target] = scalars[rng() % std::size(scalars)];
        break;
      default: {  // the key renamed to another key of the file
        const JsonPointer other = paths[1 + rng() % (paths.size() - 1)];
        if (parent.is_object() && !parent.contains(other.back())) {
          OrderedJson moved = std::move(parent[target.back()]);
          parent.erase(target.back());
          parent[other.back()] = std::move(moved);
        }
        break;
      }
    }
  }
  return document.dump();
}

TEST(SceneMutationTest, MutatedScenesLoadOrFailCleanly) {
  RegisterTestComponents();
  TempAssets assets;
  assets.Write("templates/table.json", kTable);
  {
    World check;
    ASSERT_EQ(LoadSceneText(check, kValidScene, "scenes/mutant.json").size(), 3u);
  }

  std::mt19937 rng(20240611);
  int loaded = 0;
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = i % 2 == 0 ? MutateBytes(kValidScene, rng) : MutateTree(kValidScene, rng);
    World world;
    try {
      LoadSceneText(world, text, "scenes/mutant.json");
      ++loaded;
    } catch (const SceneLoadError& error) {
      ++refused;
      const std::string message = error.what();
      ASSERT_EQ(message.rfind("scenes/mutant.json: ", 0), 0u) << message << "\n" << text;
      ASSERT_EQ(world.ObjectCount(), 0u) << message << "\n" << text;
    }
  }
  // Both ways out were taken.
  EXPECT_GT(loaded, 150);
  EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace platform::scene_test
