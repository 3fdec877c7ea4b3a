// Reading assets. Every asset path is relative to the asset root (set from --assets or found from
// the program's own location), never to the current folder, so the same paths work from an
// installed copy, the build tree or a browser's preloaded file system.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class FileSystem {
 public:
  static void SetAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetRoot();
  static std::filesystem::path AssetPath(const std::string& relativePath);

  // The whole file, or nothing with `error` saying why (naming the file).
  static std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error = nullptr);
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // The folder holding the running program, for finding the assets beside it.
  static std::filesystem::path ProgramFolder();
  // The first folder holding scenes/ beside the program, above it (a build tree inside the source
  // tree) or in ../share/<installedName>/assets (an installed copy).
  static std::filesystem::path FindDefaultAssetRoot(const std::string& installedName);
};

}  // namespace platform
