// The scenes an asset folder offers, read from its scenes/scenes.json (the list the scene loader
// uses): by index, each named by its file's stem ("scenes/home.json" is "home"). The program's
// options read it to offer and check --scene before anything is loaded.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The names, or nothing with `error` (if given) naming the file and what is wrong.
std::optional<std::vector<std::string>> ListScenes(const std::filesystem::path& assetRoot, std::string* error = nullptr);

}  // namespace platform
