#include "platform/app/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/app/input_feed.h"
#include "platform/app/program_options.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/render/render_system_sdl.h"
#include "platform/render/threaded_raster_worker_sdl.h"
#include "platform/save/atomic_file.h"
#include "platform/scene/application.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Our key names (see input.h) from SDL's.
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Back";  // a phone's back button
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  return {};
}

constexpr double kLongestFrameSeconds = 0.1;  // a stall does not become a leap in game time

}  // namespace

SdlWindowBackend::SdlWindowBackend(std::filesystem::path folder) : dataFolder(std::move(folder)) {}

SdlWindowBackend::~SdlWindowBackend() { Close(); }

std::filesystem::path SdlWindowBackend::UserDataFolder() {
  char* path = SDL_GetPrefPath("Eatery", "eatery");
  if (!path) return std::filesystem::current_path() / "eatery-data";
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

bool SdlWindowBackend::Open(const ProgramOptions& options, World& world, std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError() + " (use --headless to run without one)";
    return false;
  }
  if (auto saved = FileSystem::ReadFile(dataFolder / "window.json", nullptr)) {
    const auto json = nlohmann::json::parse(*saved, nullptr, false);
    if (json.is_object() && json.value("width", 0) >= 320 && json.value("height", 0) >= 240) {
      windowedWidth = std::min(json.value("width", 1280), 16384);
      windowedHeight = std::min(json.value("height", 720), 16384);
    }
  }
  if (options.Width) windowedWidth = *options.Width;
  if (options.Height) windowedHeight = *options.Height;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow("Eatery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth, windowedHeight,
                            flags);
  if (!window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError() + " (use --headless to run without one)";
    return false;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    // The software renderer would otherwise be shown through a hidden OpenGL one, at a high cost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  Screen::Of(world).SetSize(w, h);
  render = std::make_unique<RenderSystem>(renderer);
  render->SetRasterWorker(std::make_unique<ThreadedRasterWorker>());
  lastCounter = SDL_GetPerformanceCounter();
  return true;
}

double SdlWindowBackend::BeginFrame(InputFeed& feed) {
  // Idle when nobody is looking: wait for events rather than spin.
  HandleEvents(feed, minimised || !focused);
  const std::uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter = now;
  dt = std::clamp(dt, 0.0, kLongestFrameSeconds);
  elapsedSeconds += dt;
  feed.SetTime(elapsedSeconds);
  feed.PlayScriptUntil(elapsedSeconds);
  return dt;
}

void SdlWindowBackend::HandleEvents(InputFeed& feed, bool wait) {
  SDL_Event event;
  bool have = wait ? SDL_WaitEventTimeout(&event, 100) != 0 : SDL_PollEvent(&event) != 0;
  // Mouse positions come in window points; the renderer (and the pointer) count pixels, which
  // differ on high-DPI screens.
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  while (have) {
    switch (event.type) {
      case SDL_QUIT: closeRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            Application::OnFocusChanged.Raise(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            feed.ReleaseAll();
            Application::OnFocusChanged.Raise(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            Application::OnPauseChanged.Raise(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimised) Application::OnPauseChanged.Raise(false);
            minimised = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
              windowedWidth = event.window.data1;
              windowedHeight = event.window.data2;
            }
            break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: Application::OnPauseChanged.Raise(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Application::OnPauseChanged.Raise(false); break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
          if (!event.key.repeat) ToggleFullscreen();
          break;
        }
        if (const auto name = KeyName(key); !name.empty() && !event.key.repeat) feed.KeyDown(name);
        break;
      }
      case SDL_KEYUP:
        if (const auto name = KeyName(event.key.keysym.sym); !name.empty()) feed.KeyUp(name);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          feed.PointerDown(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          feed.PointerUp(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          feed.PointerMove(static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy);
        break;
      // Fingers are normalised to the window; only the first finger drives the pointer.
      case SDL_FINGERDOWN:
        if (event.tfinger.fingerId == 0 || SDL_GetNumTouchFingers(event.tfinger.touchId) <= 1)
          feed.PointerDown(event.tfinger.x * static_cast<float>(pw), event.tfinger.y * static_cast<float>(ph));
        break;
      case SDL_FINGERMOTION:
        if (SDL_GetNumTouchFingers(event.tfinger.touchId) <= 1)
          feed.PointerMove(event.tfinger.x * static_cast<float>(pw), event.tfinger.y * static_cast<float>(ph));
        break;
      case SDL_FINGERUP:
        if (SDL_GetNumTouchFingers(event.tfinger.touchId) == 0)
          feed.PointerUp(event.tfinger.x * static_cast<float>(pw), event.tfinger.y * static_cast<float>(ph));
        break;
      default: break;
    }
    have = SDL_PollEvent(&event) != 0;
  }
}

void SdlWindowBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindowBackend::Present(World& world, const std::vector<std::string>& screenshots, std::string* error) {
  if (minimised && screenshots.empty()) return true;
  render->Draw(world);
  // The back buffer is only defined until it is presented, so pictures are taken here.
  bool ok = true;
  for (const auto& path : screenshots) ok = render->SaveScreenshot(path, error) && ok;
  SDL_RenderPresent(renderer);
  if (!firstFrameShown) {
    firstFrameShown = true;
    // Launch time as a player sees it: from process start (SDL's tick zero) to the first picture.
    Log::Info("first frame shown " + std::to_string(SDL_GetTicks64()) + " ms after start");
  }
  return ok;
}

void SdlWindowBackend::SaveWindowSize() const {
  std::string error;
  const auto text = nlohmann::json{{"width", windowedWidth}, {"height", windowedHeight}}.dump() + "\n";
  if (!WriteFileAtomically(dataFolder / "window.json", text, &error)) Log::Error(error);
}

void SdlWindowBackend::Close() {
  if (!window) return;
  SaveWindowSize();
  render.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform
