// Test helpers shared across the test tree: a fresh folder per test and the log kept in memory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace platform::test {

// A new, empty folder <temp>/<prefix>-XXXXXX that no other process has: made atomically, so test
// runs side by side stay apart even where their process ids repeat (runs in separate sandboxes
// sharing one temp folder). The caller removes it.
inline std::filesystem::path MakeUniqueTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder like " << pattern;
  return pattern;
}

// <unique temp folder>/<Suite.Test>, empty, removed again when the test ends.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root = MakeUniqueTempFolder(prefix);
    path = root / name;
    std::filesystem::create_directories(path);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path root;
  std::filesystem::path path;
};

// The environment a test gives the program it runs in a real window under a virtual display:
// leaks are not checked there (the GL libraries keep allocations past exit), sound goes to the
// dummy driver, and the session bus is one that cannot be reached. Without a session bus the
// bus library would start one by forking the multi-threaded program, and under the address
// sanitizer a forked child can block for ever on a lock another thread held.
inline constexpr const char* kWindowTestEnvironment =
    "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent ";

// Every log line while it lives, and none on stderr.
class LogCapture {
 public:
  // The lines logged in `context` (an engine's: LogCapture log(engine.Context())).
  explicit LogCapture(EngineContext& logged = EngineContext::Current()) : context(logged) {
    const EngineContext::Scope capturing(context);
    Log::SetEchoToStderr(false);
    sink = Log::AddSink([this](std::string_view line) { Lines.emplace_back(line); });
  }
  ~LogCapture() {
    const EngineContext::Scope capturing(context);
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines;

 private:
  EngineContext& context;
  Log::SinkId sink = 0;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace platform::test
