#include "platform/app/sdl_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/app/input_feed.h"
#include "platform/app/program_options.h"
#include "platform/app/saved_window_size.h"
#include "platform/core/log.h"
#include "platform/render/frame_raster_plan.h"
#include "platform/render/render_system_sdl.h"
#include "platform/save/atomic_file.h"
#include "platform/scene/application.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

double PerformanceSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Moves the window so that it lies within the display's usable area, its frame (title bar) too
// where the window manager tells its size, so its corners can be reached.
void KeepOnScreen(SDL_Window* window, const SDL_Rect& usable) {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);  // stays 0 where not known
  const int minX = usable.x + left;
  const int minY = usable.y + top;
  const int placedX = std::clamp(x, minX, std::max(minX, usable.x + usable.w - w - right));
  const int placedY = std::clamp(y, minY, std::max(minY, usable.y + usable.h - h - bottom));
  if (placedX != x || placedY != y) SDL_SetWindowPosition(window, placedX, placedY);
}

}  // namespace

std::optional<std::string> InvisibleDriverRefusal(std::string_view chosen, std::string_view asked) {
  if (chosen != "offscreen" && chosen != "dummy") return std::nullopt;
  if (!asked.empty() && asked.find(chosen) != std::string_view::npos) return std::nullopt;
  return "no display to open a window on (no X11 or Wayland display was found); run with --headless to play "
         "without a window";
}


SdlWindowBackend::SdlWindowBackend(std::filesystem::path folder, std::string windowTitle, RealClock realClock)
    : dataFolder(std::move(folder)), title(std::move(windowTitle)), clock(std::move(realClock)) {
  if (!clock) clock = PerformanceSeconds;
}

SdlWindowBackend::~SdlWindowBackend() { Close(); }

std::filesystem::path SdlWindowBackend::UserDataFolder(const ProgramDescription& program) {
  char* path = SDL_GetPrefPath(program.DataFolderOrganisation.c_str(), program.DataFolderName.c_str());
  if (!path) return std::filesystem::current_path() / (program.DataFolderName + "-data");
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

bool SdlWindowBackend::Open(const ProgramOptions& options, World& world, std::string* /*error*/) {
  opened = true;
  SDL_GetTicks64();  // starts SDL's clock, which the launch times in the log count from
  if (const auto saved = SavedWindowSize::Load(dataFolder / "window.json")) {
    events.WindowedWidth = saved->Width;
    events.WindowedHeight = saved->Height;
    sizeRemembered = !options.Width && !options.Height;
  }
  if (options.Width) events.WindowedWidth = *options.Width;
  if (options.Height) events.WindowedHeight = *options.Height;
  fullscreen = options.Fullscreen;
  // The size the window will have (in full screen, known once the video driver has started).
  Screen::Of(world).SetSize(std::max(events.WindowedWidth, SavedWindowSize::kMinWidth),
                            std::max(events.WindowedHeight, SavedWindowSize::kMinHeight));
  return true;
}

bool SdlWindowBackend::Show(World& world, std::string* error) {
  // The pictures the first frame draws are rasterised on the worker's threads while the video
  // driver starts and the window and its renderer open (most of a launch); the first frame then
  // only uploads them. In full screen the size is known once the driver has started.
  Screen& screen = Screen::Of(world);
  auto worker = windowPlatform.MakeRasterWorker();
  FramePlanOptions plan;
  plan.StandIns = windowPlatform.PlansStandIns();
  plan.CropToScreen = true;  // as the window's render system draws
  // The font files are found and read meanwhile too (the first frame's texts need them).
  struct EndedOnReturn {
    WindowPlatform& platform;
    ~EndedOnReturn() { platform.EndFontSearch(); }
  } fontSearch{windowPlatform};
  windowPlatform.StartFontSearch();
  if (!fullscreen) QueueFrameRasters(world, *worker, plan);

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError() + " (use --headless to run without one)";
    return false;
  }
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment's SDL_VIDEODRIVER too
  if (const auto refusal = InvisibleDriverRefusal(SDL_GetCurrentVideoDriver(), asked ? asked : "")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = *refusal;
    return false;
  }
  videoOpen = true;
  SDL_DisplayMode desktop{};
  if (fullscreen) {
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
      screen.SetSize(desktop.w, desktop.h);
    QueueFrameRasters(world, *worker, plan);
  }

  // A size remembered on a larger screen (or before the screen's resolution dropped) opens onto
  // this one, corner buttons and all.
  SDL_Rect usable{};
  const bool knowsUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (sizeRemembered && knowsUsable) {
    const SavedWindowSize fitted =
        SavedWindowSize{events.WindowedWidth, events.WindowedHeight}.FitOnto(usable.w, usable.h);
    if (fitted.Width != events.WindowedWidth || fitted.Height != events.WindowedHeight) {
      Log::Info("window: the remembered size " + std::to_string(events.WindowedWidth) + "x" +
                std::to_string(events.WindowedHeight) + " does not fit the screen; opening at " +
                std::to_string(fitted.Width) + "x" + std::to_string(fitted.Height));
      events.WindowedWidth = fitted.Width;
      events.WindowedHeight = fitted.Height;
      if (!fullscreen) screen.SetSize(fitted.Width, fitted.Height);
    }
  }

  // SDL's 2D renderer never tests depth: without a depth buffer the driver keeps none of the
  // window's size (3.7 MB at 1280x720 with a software driver).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, events.WindowedWidth,
                            events.WindowedHeight, flags);
  if (!window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError() + " (use --headless to run without one)";
    return false;
  }
  SDL_SetWindowMinimumSize(window, SavedWindowSize::kMinWidth, SavedWindowSize::kMinHeight);
  if (!fullscreen && knowsUsable) KeepOnScreen(window, usable);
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
  SDL_GetRendererOutputSize(renderer, &givenWidth, &givenHeight);
  screen.SetSize(givenWidth, givenHeight);
  render = std::make_unique<RenderSystem>(renderer);
  render->SetRasterWorker(std::move(worker));
  // A backdrop larger than the window is made only where it shows (less to make and upload).
  render->SetCropToScreen(true);
  // A breathing button then costs its own pixels a frame, not the whole window's.
  render->SetPartialRedraw(true);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  pacer.SetRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
  shownAt = clock();
  return true;
}

int SdlWindowBackend::BeginFrame(World& world, InputFeed& feed) {
  // Between the last frame and this one: pictures a page's single thread makes (see
  // window_platform.h).
  rastersMadeThisFrame = changedPictureWaits && render->RastersOnTheirWay();
  // A first picture shown with stand-ins (its wait ran out) waits for its sharp ones too.
  windowPlatform.AfterFrame(firstFrameShown, changedPictureWaits || !fullyDrawnShown);
  if (!stepsBegun) {
    // From the first frame, not from Open: loading the first scene is not time the game owes.
    stepsBegun = true;
    steps.Begin(clock());
  }
  if (const auto size = std::exchange(requestedSize, std::nullopt)) {
    // In window points, as SDL sizes windows (fewer than pixels on a high-DPI screen).
    int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    const auto toPoints = [](int pixels, int points, int pixelsNow) {
      return pixelsNow > 0 && points > 0 ? std::max(1, pixels * points / pixelsNow) : pixels;
    };
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
      SDL_SetWindowSize(window, toPoints(size->first, pointWidth, pixelWidth),
                        toPoints(size->second, pointHeight, pixelHeight));
  }
  // Until the first picture is up, frames come quickly, so it shows as soon as its pictures are made.
  const double wait = windowPlatform.PacesFrames() ? pacer.SecondsToWait(clock()) : 0.0;
  HandleEvents(feed, firstFrameShown ? wait : std::min(wait, kFirstPictureFrameSeconds));
  HandOverSize(world, feed);
  const double now = clock();
  pacer.FrameStarted(now);
  stepsTakenAt = now;
  return steps.TakeDueSteps(now);
}

void SdlWindowBackend::HandleEvents(InputFeed& feed, double waitSeconds) {
  SdlWindowMetrics metrics;
  SDL_GetRendererOutputSize(renderer, &metrics.PixelWidth, &metrics.PixelHeight);
  SDL_GetWindowSize(window, &metrics.PointWidth, &metrics.PointHeight);
  metrics.Fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  auto translate = [&](const SDL_Event& event) {
    events.Translate(event, metrics, feed);
    if (events.FullscreenToggleRequested) {
      events.FullscreenToggleRequested = false;
      ToggleFullscreen();
      metrics.Fullscreen = !metrics.Fullscreen;
    }
  };
  SDL_Event event;
  // The wait ends early for each event that comes, which is handled at once and the rest of the
  // wait taken; a wait with no event ends the waiting (a stepped clock may not move meanwhile).
  const double deadline = clock() + waitSeconds;
  for (double left = waitSeconds; left > 0.0005; left = deadline - clock()) {
    const int milliseconds = std::max(1, static_cast<int>(left * 1000.0));
    if (SDL_WaitEventTimeout(&event, milliseconds) == 0) break;
    translate(event);
  }
  while (SDL_PollEvent(&event) != 0) translate(event);
}

void SdlWindowBackend::RequestSize(int widthPixels, int heightPixels) {
  requestedSize = std::make_pair(widthPixels, heightPixels);
}

void SdlWindowBackend::HandOverSize(World& world, InputFeed& feed) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
  Screen& screen = Screen::Of(world);
  // Against the size given as well as the Screen's: should the drawing have set the Screen to a
  // new size first, the game has not stepped since, and the change must still be recorded.
  if (width == givenWidth && height == givenHeight && width == screen.WidthPixels() &&
      height == screen.HeightPixels())
    return;
  givenWidth = width;
  givenHeight = height;
  feed.ScreenResized(screen, width, height);
}

void SdlWindowBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindowBackend::Present(World& world, bool stepped, const std::vector<std::string>& screenshots,
                               std::string* error) {
  // Redrawn in full when the window's picture may have been lost or a screenshot is due; else only
  // when a step ran and what it would draw differs from what is shown (a paused game draws nothing).
  const bool mustDraw = std::exchange(events.RedrawRequested, false) || !firstFrameShown || !screenshots.empty();
  if (!mustDraw && (events.Away() || !stepped)) return true;
  // Where the platform asks for it, steps that took long (a scene loaded) leave the drawing to a
  // later frame, once the pictures it needs are made: the last picture stays up meanwhile.
  bool inFull = mustDraw;
  const double drawLater = windowPlatform.DrawLaterAfterStepsSeconds();
  if (drawLater > 0.0 && firstFrameShown && screenshots.empty()) {
    if (!changedPictureWaits && clock() - stepsTakenAt > drawLater) {
      windowPlatform.QueueAhead(world);
      changedPictureWaits = true;
      changedPictureSince = clock();
    }
    if (changedPictureWaits) {
      // Drawn by a frame that made no pictures, which has the time to upload them all.
      if ((rastersMadeThisFrame || render->RastersOnTheirWay()) &&
          clock() - changedPictureSince < windowPlatform.ChangedPictureWaitSeconds()) {
        events.RedrawRequested = true;
        return true;
      }
      changedPictureWaits = false;
      inFull = true;
    }
  }
  // The first picture is shown whole: while the pictures asked for ahead are still being made
  // (the first game steps run meanwhile), up to a limit, no frame is drawn (that would make and
  // upload quick stand-ins for nothing), and one drawn with a stand-in all the same is not shown.
  const bool firstMayWait = !firstFrameShown && screenshots.empty() && clock() - shownAt < windowPlatform.WholeFirstPictureWaitSeconds();
  if (firstMayWait && render->RastersOnTheirWay()) return true;
  if (!render->Draw(world, inFull)) return true;
  if (firstMayWait && render->LastFrame().StandInsDrawn > 0) return true;
  // The back buffer is only defined until it is presented, so pictures are taken here.
  bool ok = true;
  for (const auto& path : screenshots) ok = render->SaveScreenshot(path, error) && ok;
  SDL_RenderPresent(renderer);
  if (!firstFrameShown) {
    firstFrameShown = true;
    // Launch time as a player sees it: from SDL's tick zero (its start, early in ours) to the
    // first picture, and to the first with every picture sharp.
    Log::Info("first frame shown " + std::to_string(SDL_GetTicks64()) + " ms after start");
  }
  if (!fullyDrawnShown && render->LastFrame().StandInsDrawn == 0) {
    fullyDrawnShown = true;
    const auto& drawn = render->LastFrame();
    Log::Info("first full frame shown " + std::to_string(SDL_GetTicks64()) + " ms after start (" +
              std::to_string(drawn.SpritesDrawn + drawn.UIElementsDrawn) + " pictures)");
  }
  return ok;
}

void SdlWindowBackend::SaveWindowSize() const {
  std::string error;
  // The window never gets smaller than its minimum, whatever --size asked: write what the next
  // launch accepts.
  const SavedWindowSize size{std::clamp(events.WindowedWidth, SavedWindowSize::kMinWidth, SavedWindowSize::kMaxSide),
                             std::clamp(events.WindowedHeight, SavedWindowSize::kMinHeight, SavedWindowSize::kMaxSide)};
  if (!WriteFileAtomically(dataFolder / "window.json", size.Format(), &error)) Log::Error(error);
}

void SdlWindowBackend::Close() {
  if (!opened) return;
  opened = false;
  SaveWindowSize();
  windowPlatform.Detach();
  render.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  if (std::exchange(videoOpen, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform
