/*
 * Reads scenes/scenes.json under the asset root and reduces each path in it to its file's stem,
 * giving up on the whole list at the first bad entry.
 */
#include "platform/app/scene_list.h"

#include "platform/core/file_system.h"
#include "platform/scene/json_document.h"
#include "platform/scene/load_context.h"

namespace platform {

std::optional<std::vector<std::string>> ListScenes(const std::filesystem::path& assetRoot, std::string* error) {
  const std::string fileName = "scenes/scenes.json";
  const auto text = FileSystem::ReadFile(assetRoot / fileName, error);
  // ReadFile was handed `error` itself, so nothing is added to it here.
  if (!text) return std::nullopt;
  try {
    const OrderedJson list = ParseJsonDocument(*text, fileName);
    if (!list.is_array()) throw SceneLoadError(fileName + ": expected an array of scene file paths");
    std::vector<std::string> names;
    for (const auto& entry : list) {
      if (!entry.is_string()) throw SceneLoadError(fileName + ": expected an array of scene file paths");
      // Order and duplicates are kept, so a name's index equals its entry's index in the file.
      names.push_back(std::filesystem::path(entry.get<std::string>()).stem().string());
    }
    return names;
  } catch (const SceneLoadError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace platform
