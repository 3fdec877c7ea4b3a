// The page's window where it is cross-origin isolated and runs the build with threads
// (EATERY_WEB_THREADS; the page chooses it, web/eatery-page.js): pictures are made on worker
// threads, as on the desktop, large ones in layers; the rest is the page's as without threads
// (web_window_platform.cpp): no frame waits, the first picture waits behind the loading screen,
// the sound device opens on the page's thread, music is made a few notes a frame, a new scene's
// picture waits for its pictures, the other scenes' assets are read ahead.
#include "platform/app/window_platform.h"

#include "platform/app/asset_preloader.h"
#include "platform/render/frame_raster_plan.h"
#include "platform/render/threaded_raster_worker_sdl.h"

namespace platform {
namespace {

// Of the pool of workers made before the game starts (cmake/WebBuild.cmake).
constexpr int kRasterThreads = 3;
constexpr double kChangedPictureWaitSeconds = 0.5;
constexpr double kPreloadSecondsPerFrame = 0.004;
constexpr double kSynthesisSecondsPerFrame = 0.006;
constexpr double kDrawLaterAfterStepsSeconds = 0.005;

}  // namespace

struct WindowPlatform::State {
  RasterWorker* worker = nullptr;  // owned by the render system until Detach
  AssetPreloader preloader;
};

WindowPlatform::WindowPlatform() : state(std::make_unique<State>()) {}

WindowPlatform::~WindowPlatform() = default;

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  auto worker = std::make_unique<ThreadedRasterWorker>(kRasterThreads);
  state->worker = worker.get();
  return worker;
}

bool WindowPlatform::PlansStandIns() const { return false; }

void WindowPlatform::Detach() { state->worker = nullptr; }

// The fonts are read when the first text needs them.
void WindowPlatform::StartFontSearch() {}
void WindowPlatform::EndFontSearch() {}

double WindowPlatform::WholeFirstPictureWaitSeconds() const { return 1.0; }

bool WindowPlatform::PacesFrames() const { return false; }

// The threads make the pictures; the page's thread reads assets ahead while they have none.
void WindowPlatform::AfterFrame(bool firstPictureShown, bool pictureWaits) {
  if (state->worker && !state->worker->Working() && firstPictureShown && !pictureWaits && !state->preloader.Done())
    state->preloader.ReadFor(kPreloadSecondsPerFrame);
}

double WindowPlatform::DrawLaterAfterStepsSeconds() const { return kDrawLaterAfterStepsSeconds; }

void WindowPlatform::QueueAhead(World& world) {
  if (!state->worker) return;
  FramePlanOptions plan;
  plan.StandIns = false;
  plan.CropToScreen = true;  // as the window's render system draws
  QueueFrameRasters(world, *state->worker, plan);
}

double WindowPlatform::ChangedPictureWaitSeconds() const { return kChangedPictureWaitSeconds; }

SdlAudioMixer::DeviceOpening WindowPlatform::SoundDeviceOpening() {
  return SdlAudioMixer::DeviceOpening::AtFirstAdvance;
}

double WindowPlatform::SynthesisSecondsPerFrame() { return kSynthesisSecondsPerFrame; }

}  // namespace platform
