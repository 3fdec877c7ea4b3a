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

namespace platform::test {

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder = std::filesystem::path(::testing::TempDir()) / ("eatery_save_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / "save.json";
    Log::SetEchoToStderr(false);
    sink = Log::AddSink([this](std::string_view line) { errors.emplace_back(line); });
  }

  void TearDown() override {
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
    std::filesystem::remove_all(folder.parent_path());
  }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // File names in the test folder, sorted.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder;
  std::filesystem::path file;
  std::vector<std::string> errors;
  Log::SinkId sink = 0;
};

}  // namespace platform::test
