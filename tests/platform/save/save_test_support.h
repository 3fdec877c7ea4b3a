// Shared by the save tests: a fresh folder per test and a log that records instead of printing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/test_folder.h"

namespace platform::test {

class SaveTest : public ::testing::Test {
 protected:
  static void WriteText(const std::filesystem::path& path, const std::string& text) { test::WriteText(path, text); }
  static std::string ReadText(const std::filesystem::path& path) { return test::ReadText(path); }

  // File names in the test folder, sorted.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TestFolder testFolder{"eatery_save"};
  LogCapture log;
  const std::filesystem::path folder = testFolder.Path();
  const std::filesystem::path file = folder / "save.json";
  std::vector<std::string>& errors = log.Lines;
};

}  // namespace platform::test
