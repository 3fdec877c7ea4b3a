#include "platform/app/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/input_feed.h"
#include "platform/app/program_options.h"
#include "platform/render/render_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace platform {

HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const ProgramOptions& options, std::string* /*error*/) {
  if (options.Width) width = *options.Width;
  if (options.Height) height = *options.Height;
  Camera::SetScreenSize(width, height);
  return true;
}

double HeadlessBackend::BeginFrame(InputFeed& feed) {
  ++frame;
  const double now = static_cast<double>(frame) * kStepSeconds;
  feed.SetTime(now);
  feed.PlayScriptUntil(now);
  return kStepSeconds;
}

void HeadlessBackend::Present(World& world, bool screenshotDue) {
  if (!screenshotDue) return;
  if (!surface) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return;
  }
  if (auto* render = world.GetSystem<RenderSystem>()) {
    render->Draw(world, renderer);
    drawn = true;
  }
}

bool HeadlessBackend::SaveScreenshot(const std::string& path, std::string* error) {
  if (!surface || !drawn) {
    if (error) *error = path + ": nothing was drawn to take a screenshot of";
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    if (error) *error = path + ": cannot write the screenshot: " + SDL_GetError();
    return false;
  }
  return true;
}

void HeadlessBackend::Close() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  surface = nullptr;
}

}  // namespace platform
