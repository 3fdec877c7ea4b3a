// A real window: resizable, sharp on high-DPI screens, vsync, full screen on F11 and Alt+Enter,
// mouse and touch driving the one primary pointer (touch also arrives as synthesised mouse
// events; those are ignored so each gesture counts once). Focus and background changes are raised
// as Application notifications on the frame thread. While minimised or out of focus the loop
// waits for events instead of spinning. The window's size is kept in window.json in the data
// folder between launches.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class RenderSystem;

class SdlWindowBackend : public Backend {
 public:
  explicit SdlWindowBackend(std::filesystem::path dataFolder);
  ~SdlWindowBackend() override;

  bool Open(const ProgramOptions& options, World& world, std::string* error) override;
  double BeginFrame(InputFeed& feed) override;
  bool Present(World& world, const std::vector<std::string>& screenshots, std::string* error) override;
  bool CloseRequested() const override { return closeRequested; }
  void Close() override;

  // The user's data folder for this game (created if missing).
  static std::filesystem::path UserDataFolder();

 private:
  void HandleEvents(InputFeed& feed, bool wait);
  void ToggleFullscreen();
  void SaveWindowSize() const;

  std::filesystem::path dataFolder;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderSystem> render;
  std::uint64_t lastCounter = 0;
  double elapsedSeconds = 0.0;
  int windowedWidth = 1280;
  int windowedHeight = 720;
  bool closeRequested = false;
  bool focused = true;
  bool minimised = false;
  bool firstFrameShown = false;
};

}  // namespace platform
