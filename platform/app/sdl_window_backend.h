// A real window: resizable, sharp on high-DPI screens, vsync, full screen on F11 and Alt+Enter,
// mouse and touch driving the one primary pointer, focus and background changes raised as
// Application notifications (see sdl_event_translator.h). While minimised or out of focus the loop
// waits for events instead of spinning. The windowed size is kept in window.json in the data
// folder between launches (saved_window_size.h).
//
// Where there is no display, SDL would quietly fall back to a driver that shows nothing
// ("offscreen", "dummy"); Open refuses that, pointing to --headless, unless that driver was asked
// for by name (SDL_VIDEODRIVER or its hint: tests do).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/backend.h"
#include "platform/app/program_description.h"
#include "platform/app/sdl_event_translator.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class RenderSystem;

// Why a window on `chosen` (the video driver SDL settled on) would be no window at all, given the
// driver `asked` for by name ("" for none); nothing when it is a real display.
std::optional<std::string> InvisibleDriverRefusal(std::string_view chosen, std::string_view asked);

class SdlWindowBackend : public Backend {
 public:
  SdlWindowBackend(std::filesystem::path dataFolder, std::string windowTitle);
  ~SdlWindowBackend() override;

  bool Open(const ProgramOptions& options, World& world, std::string* error) override;
  double BeginFrame(InputFeed& feed) override;
  bool Present(World& world, const std::vector<std::string>& screenshots, std::string* error) override;
  bool CloseRequested() const override { return events.CloseRequested; }
  void Close() override;

  // The user's data folder for this program (created if missing).
  static std::filesystem::path UserDataFolder(const ProgramDescription& program);

 private:
  void HandleEvents(InputFeed& feed, bool wait);
  void ToggleFullscreen();
  void SaveWindowSize() const;

  std::filesystem::path dataFolder;
  std::string title;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderSystem> render;
  SdlEventTranslator events;
  std::uint64_t lastCounter = 0;
  double elapsedSeconds = 0.0;
  bool firstFrameShown = false;
};

}  // namespace platform
