// The page's window platform, with threads or without (web_window_state.h).
#include "platform/app/web_window_state.h"

#include "platform/render/frame_raster_plan.h"

namespace platform {
namespace {

constexpr double kChangedPictureWaitSeconds = 0.5;
// With no picture to make, the other scenes' assets are read ahead for this long a frame.
constexpr double kPreloadSecondsPerFrame = 0.004;
// Music is made a few notes a frame (the menu's takes about 60 ms in all).
constexpr double kSynthesisSecondsPerFrame = 0.006;
// Steps longer than this (a game step takes well under a millisecond, the room's load about 10
// with its assets read ahead) leave their drawing, which would make the new scene's pictures
// there and then, to a later frame: at once when it needs none.
constexpr double kDrawLaterAfterStepsSeconds = 0.005;

}  // namespace

void WindowPlatform::State::ReadAheadWhenIdle(bool firstPictureShown, bool pictureWaits) {
  if (worker && !worker->Working() && firstPictureShown && !pictureWaits && !preloader.Done())
    preloader.ReadFor(kPreloadSecondsPerFrame);
}

WindowPlatform::WindowPlatform() : state(std::make_unique<State>()) {}

WindowPlatform::~WindowPlatform() = default;

// The first picture's pictures are made before it is shown: a stand-in would only cost time.
bool WindowPlatform::PlansStandIns() const { return false; }

void WindowPlatform::Detach() { state->worker = nullptr; }

// The fonts are read when the first text needs them.
void WindowPlatform::StartFontSearch() {}
void WindowPlatform::EndFontSearch() {}

// Worth waiting for, behind the loading screen, rather than showing blurry stand-ins that are
// then made again.
double WindowPlatform::WholeFirstPictureWaitSeconds() const { return 1.0; }

bool WindowPlatform::PacesFrames() const { return false; }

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
