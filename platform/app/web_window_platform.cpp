#include <SDL.h>

#include "platform/app/window_platform.h"
#include "platform/render/manual_raster_worker_sdl.h"

namespace platform {
namespace {

// The page's thread spends up to this much on pictures after each frame: half a frame at 60 Hz,
// and more before the first picture, which shows nothing until its pictures are made (the page's
// loading screen shows meanwhile).
constexpr double kRasterSecondsPerFrame = 0.008;
constexpr double kRasterSecondsBeforeFirstPicture = 0.100;

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

struct WindowPlatform::State {
  ManualRasterWorker* worker = nullptr;  // owned by the render system until Detach
};

WindowPlatform::WindowPlatform() : state(std::make_unique<State>()) {}

WindowPlatform::~WindowPlatform() = default;

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  auto worker = std::make_unique<ManualRasterWorker>();
  state->worker = worker.get();
  return worker;
}

// The first picture's jobs run before it is shown: a stand-in would only cost time.
bool WindowPlatform::PlansStandIns() const { return false; }

void WindowPlatform::Detach() { state->worker = nullptr; }

// The fonts are read when the first text needs them.
void WindowPlatform::StartFontSearch() {}
void WindowPlatform::EndFontSearch() {}

// The first picture's pictures are made on the page's thread: worth waiting for, behind the
// loading screen, rather than showing blurry stand-ins that are then made again.
double WindowPlatform::WholeFirstPictureWaitSeconds() const { return 1.0; }

bool WindowPlatform::PacesFrames() const { return false; }

void WindowPlatform::AfterFrame(bool firstPictureShown) {
  if (!state->worker) return;
  // A job is one picture; the one that passes the limit still finishes.
  const double end = Seconds() + (firstPictureShown ? kRasterSecondsPerFrame : kRasterSecondsBeforeFirstPicture);
  while (Seconds() < end && state->worker->FinishNext()) {
  }
}

SdlAudioMixer::DeviceOpening WindowPlatform::SoundDeviceOpening() {
  return SdlAudioMixer::DeviceOpening::AtFirstAdvance;
}

}  // namespace platform
