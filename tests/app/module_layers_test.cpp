// The source tree's modules include each other in one direction only: a cycle of includes between
// module folders (customers -> screens -> customers) is a fault even where the linker copes, and
// the engine never includes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = EATERY_SOURCE_DIR;
// Folders with modules below them: a file of platform/render belongs to "platform/render".
const std::set<std::string> kGroups = {"platform", "screens"};
const std::vector<std::string> kRoots = {"platform", "game_state", "customers", "orders", "waitress",
                                         "screens",  "sample",     "app",       "tools"};

// The module of a path relative to the source folder ("screens/sound/sound_manager.h" is
// "screens/sound", "screens/ui_controller.h" is "screens", "platform/ui/ui_image.h" "platform/ui").
std::string ModuleOf(const fs::path& relative) {
  auto it = relative.begin();
  std::string module = it->string();
  if (kGroups.count(module) && std::next(it) != relative.end() && std::next(std::next(it)) != relative.end() &&
      fs::is_directory(kSource / module / std::next(it)->string()))
    module += "/" + std::next(it)->string();
  return module;
}

using Graph = std::map<std::string, std::map<std::string, std::string>>;  // from -> to -> an include

Graph IncludeGraph() {
  Graph graph;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const std::string& root : kRoots) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path relative = fs::relative(entry.path(), kSource);
      const std::string from = ModuleOf(relative);
      std::ifstream in(entry.path());
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include)) continue;
        const fs::path target = match[1].str();
        if (!fs::exists(kSource / target)) continue;  // generated or a sibling by short name
        const std::string to = ModuleOf(target);
        if (to != from) graph[from].emplace(to, relative.string() + " includes " + target.string());
      }
    }
  }
  return graph;
}

TEST(ModuleLayersTest, ModulesIncludeEachOtherWithoutACycle) {
  const Graph graph = IncludeGraph();
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> cycles;
  std::function<void(const std::string&)> visit = [&](const std::string& module) {
    state[module] = 1;
    path.push_back(module);
    if (auto it = graph.find(module); it != graph.end()) {
      for (const auto& [next, example] : it->second) {
        if (state[next] == 1) {
          std::string cycle;
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) cycle += *at + " -> ";
          cycles.push_back(cycle + next + " (" + example + ")");
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    }
    path.pop_back();
    state[module] = 2;
  };
  for (const auto& [module, edges] : graph)
    if (state[module] == 0) visit(module);
  for (const std::string& cycle : cycles) ADD_FAILURE() << "include cycle: " << cycle;
}

TEST(ModuleLayersTest, TheEngineIncludesNoGameCode) {
  for (const auto& [from, edges] : IncludeGraph()) {
    if (from.rfind("platform", 0) != 0) continue;
    for (const auto& [to, example] : edges)
      EXPECT_EQ(to.rfind("platform", 0), 0u) << example;
  }
}

}  // namespace
