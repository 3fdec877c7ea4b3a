// A real window: resizable, sharp on high-DPI screens, vsync, full screen on F11 and Alt+Enter,
// mouse and touch driving the one primary pointer, focus and background changes raised as
// Application notifications (see sdl_event_translator.h). The windowed size is kept in
// window.json in the data folder between launches (saved_window_size.h).
//
// Frames: each frame first waits, taking events as they come, until the frame pacer lets it start
// (about the display's rate where vsync does not wait; frame_pacer.h; a browser page, whose
// frames the browser paces, does not wait: window_platform.h), then the game takes the
// steps the real clock has made due (fixed_step_clock.h). A frame draws and presents only when a
// step ran and changed what is drawn (render_system_sdl.h), or the window was uncovered or
// resized; a minimised window draws nothing at all, while its steps go on.
//
// Size: each frame, once its events are taken and before its steps, the renderer's output size
// is compared with the size the game was last given; a new one goes to the world's Screen
// through the feed (InputFeed::ScreenResized), so it is recorded at the step that first sees it
// and a replay resizes at that step too.
//
// Where there is no display, SDL would quietly fall back to a driver that shows nothing
// ("offscreen", "dummy"); Show refuses that, pointing to --headless, unless that driver was asked
// for by name (SDL_VIDEODRIVER or its hint: tests do).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/app/backend.h"
#include "platform/app/fixed_step_clock.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/program_description.h"
#include "platform/app/sdl_event_translator.h"
#include "platform/app/window_platform.h"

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
  // `clock`: the real clock the steps follow; SDL's performance counter when empty.
  SdlWindowBackend(std::filesystem::path dataFolder, std::string windowTitle, RealClock clock = {});
  ~SdlWindowBackend() override;

  // Open sets the screen to the size the window will have (the asked, else the saved, size),
  // without starting the video driver, so the first scene loads meanwhile. Show starts the
  // driver (in full screen the screen takes the desktop's size) and opens the window.
  bool Open(const ProgramOptions& options, World& world, std::string* error) override;
  bool Show(World& world, std::string* error) override;
  int BeginFrame(World& world, InputFeed& feed) override;
  // Asks for the window to have `widthPixels` x `heightPixels` (a scripted resize), at the start
  // of the next frame; the game sees the size the window then has. Nothing in full screen.
  void RequestSize(int widthPixels, int heightPixels);
  bool Present(World& world, bool stepped, const std::vector<std::string>& screenshots, std::string* error) override;
  bool PictureShown() const override { return firstFrameShown; }
  bool CloseRequested() const override { return events.CloseRequested; }
  void Close() override;

  // The user's data folder for this program (created if missing).
  static std::filesystem::path UserDataFolder(const ProgramDescription& program);

 private:
  // Takes every waiting event, first waiting up to `waitSeconds` for the frame's start.
  void HandleEvents(InputFeed& feed, double waitSeconds);
  void ToggleFullscreen();
  // Gives the game the renderer's output size if it is not the one it has.
  void HandOverSize(World& world, InputFeed& feed);
  void SaveWindowSize() const;

  std::filesystem::path dataFolder;
  std::string title;
  WindowPlatform windowPlatform;  // before the render system, which may own its raster worker
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderSystem> render;
  SdlEventTranslator events;
  RealClock clock;
  FixedStepClock steps;
  FramePacer pacer;
  bool opened = false;
  bool videoOpen = false;
  bool fullscreen = false;
  bool sizeRemembered = false;  // the windowed size came from window.json, not the options
  // The size the game was last given, in pixels.
  int givenWidth = 0;
  int givenHeight = 0;
  std::optional<std::pair<int, int>> requestedSize;  // pixels
  // The longest wait between frames while the first picture waits for its pictures.
  static constexpr double kFirstPictureFrameSeconds = 0.002;
  double shownAt = 0.0;
  double stepsTakenAt = 0.0;  // when the frame's due steps were handed out
  // A new scene's picture waits for its pictures (WindowPlatform::DrawLaterAfterStepsSeconds).
  bool changedPictureWaits = false;
  double changedPictureSince = 0.0;
  bool rastersMadeThisFrame = false;
  bool stepsBegun = false;
  bool firstFrameShown = false;
  bool fullyDrawnShown = false;
};

}  // namespace platform
