// A fresh asset root under the system's temporary folder for one test, for tests that load scene
// and template files they write themselves; the template cache is cleared on both sides so no
// test sees another's files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/file_system.h"
#include "platform/scene/template.h"
#include "tests/support/test_folder.h"

namespace platform::test {

class TempAssets {
 public:
  TempAssets() {
    root = MakeUniqueTempFolder("eatery_assets_test");
    previousRoot = FileSystem::AssetRoot();
    FileSystem::SetAssetRoot(root);
    Templates::Clear();
  }
  ~TempAssets() {
    Templates::Clear();
    FileSystem::SetAssetRoot(previousRoot);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(const std::string& relativePath, const std::string& text) const {
    const auto path = root / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root;
  std::filesystem::path previousRoot;
};

}  // namespace platform::test
