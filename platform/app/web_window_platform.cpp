#include "platform/app/window_platform.h"

#include "platform/app/asset_preloader.h"
#include "platform/render/frame_raster_plan.h"
#include "platform/render/stepped_raster_worker_sdl.h"

namespace platform {
namespace {

// The page's thread spends about this much on pictures after each frame: half a frame at 60 Hz
// (a large picture takes several), and more while a picture waits for them: the first, which
// shows nothing until its pictures are made (the page's loading screen shows meanwhile), and a
// new scene's (the last picture stays up meanwhile, so the frames stay short).
constexpr double kRasterSecondsPerFrame = 0.008;
constexpr double kRasterSecondsBeforeFirstPicture = 0.100;
constexpr double kRasterSecondsBeforeChangedPicture = 0.025;
constexpr double kChangedPictureWaitSeconds = 0.5;
// With no picture to make, the other scenes' assets are read ahead for this long a frame.
constexpr double kPreloadSecondsPerFrame = 0.004;
// And on music, a few notes a frame (the menu's takes about 60 ms in all).
constexpr double kSynthesisSecondsPerFrame = 0.006;
// Steps longer than this (a game step takes well under a millisecond, the room's load about 10
// with its assets read ahead) leave their drawing, which would make the new scene's pictures
// there and then, to a later frame: at once when it needs none.
constexpr double kDrawLaterAfterStepsSeconds = 0.005;

}  // namespace

struct WindowPlatform::State {
  SteppedRasterWorker* worker = nullptr;  // owned by the render system until Detach
  AssetPreloader preloader;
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

void WindowPlatform::AfterFrame(bool firstPictureShown, bool pictureWaits) {
  if (!state->worker) return;
  const double seconds = !firstPictureShown ? kRasterSecondsBeforeFirstPicture
                         : pictureWaits     ? kRasterSecondsBeforeChangedPicture
                                            : kRasterSecondsPerFrame;
  if (state->worker->Working()) {
    state->worker->WorkFor(seconds);
  } else if (firstPictureShown && !pictureWaits && !state->preloader.Done()) {
    state->preloader.ReadFor(kPreloadSecondsPerFrame);
  }
}

double WindowPlatform::DrawLaterAfterStepsSeconds() const { return kDrawLaterAfterStepsSeconds; }

// As the first picture's are asked for: every picture sharp, none as a stand-in.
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
