#include "platform/app/headless_backend.h"

#include <SDL.h>

#include "platform/app/program_options.h"
#include "platform/render/render_system_sdl.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const ProgramOptions& options, World& world, std::string* /*error*/) {
  if (options.Width) width = *options.Width;
  if (options.Height) height = *options.Height;
  Screen::Of(world).SetSize(width, height);
  return true;
}

bool HeadlessBackend::Present(World& world, bool /*stepped*/, const std::vector<std::string>& screenshots,
                              std::string* error) {
  if (screenshots.empty()) return true;
  if (!surface) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      if (error) *error = std::string("cannot make the software renderer for screenshots: ") + SDL_GetError();
      return false;
    }
    render = std::make_unique<RenderSystem>(renderer);
  }
  render->Draw(world);
  bool ok = true;
  for (const auto& path : screenshots) ok = render->SaveScreenshot(path, error) && ok;
  return ok;
}

void HeadlessBackend::Close() {
  render.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  surface = nullptr;
}

}  // namespace platform
