#include "platform/app/window_platform.h"

#include <algorithm>
#include <thread>

#include "platform/render/font_library_sdl.h"
#include "platform/render/threaded_raster_worker_sdl.h"

namespace platform {
namespace {

// One for the largest picture, the rest for the others; a core is left to the window.
int RasterThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

}  // namespace

struct WindowPlatform::State {
  std::thread fontSearch;
};

WindowPlatform::WindowPlatform() : state(std::make_unique<State>()) {}

WindowPlatform::~WindowPlatform() { EndFontSearch(); }

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  return std::make_unique<ThreadedRasterWorker>(RasterThreadCount());
}

// With threads to spare the sharp pictures are made well within the first picture's wait, and
// stand-ins would only take the threads (and the memory) from the window opening meanwhile;
// with one, a large picture can be late, and its stand-in is then ready.
bool WindowPlatform::PlansStandIns() const { return RasterThreadCount() == 1; }

void WindowPlatform::Detach() {}

void WindowPlatform::StartFontSearch() {
  if (!state->fontSearch.joinable()) state->fontSearch = std::thread(&FontLibrary::FindFiles);
}

void WindowPlatform::EndFontSearch() {
  if (state->fontSearch.joinable()) state->fontSearch.join();
}

// The threads make the first picture's pictures while the window opens: a short wait.
double WindowPlatform::WholeFirstPictureWaitSeconds() const { return 0.15; }

bool WindowPlatform::PacesFrames() const { return true; }

void WindowPlatform::AfterFrame(bool /*firstPictureShown*/, bool /*pictureWaits*/) {}

double WindowPlatform::DrawLaterAfterStepsSeconds() const { return 0.0; }
void WindowPlatform::QueueAhead(World& /*world*/) {}
double WindowPlatform::ChangedPictureWaitSeconds() const { return 0.0; }

SdlAudioMixer::DeviceOpening WindowPlatform::SoundDeviceOpening() { return SdlAudioMixer::DeviceOpening::InBackground; }

double WindowPlatform::SynthesisSecondsPerFrame() { return 0.0; }

}  // namespace platform
