#include "platform/app/window_platform.h"

#include "platform/render/stepped_raster_worker_sdl.h"

namespace platform {
namespace {

// The page's thread spends about this much on pictures after each frame: half a frame at 60 Hz
// (a large picture takes several), and more before the first picture, which shows nothing until
// its pictures are made (the page's loading screen shows meanwhile).
constexpr double kRasterSecondsPerFrame = 0.008;
constexpr double kRasterSecondsBeforeFirstPicture = 0.100;

}  // namespace

struct WindowPlatform::State {
  SteppedRasterWorker* worker = nullptr;  // owned by the render system until Detach
};

WindowPlatform::WindowPlatform() : state(std::make_unique<State>()) {}

WindowPlatform::~WindowPlatform() = default;

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  auto worker = std::make_unique<SteppedRasterWorker>();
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
  if (state->worker) state->worker->WorkFor(firstPictureShown ? kRasterSecondsPerFrame : kRasterSecondsBeforeFirstPicture);
}

SdlAudioMixer::DeviceOpening WindowPlatform::SoundDeviceOpening() {
  return SdlAudioMixer::DeviceOpening::AtFirstAdvance;
}

}  // namespace platform
