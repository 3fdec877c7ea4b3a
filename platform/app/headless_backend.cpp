/*
 * Renders the world in memory for screenshots and otherwise leaves SDL alone. Open only settles
 * the screen size; the surface, its renderer and the render system are made by the first Present
 * that has a file to write, then reused until the size changes or Close drops them.
 */
#include "platform/app/headless_backend.h"

#include <SDL.h>

#include "platform/app/program_options.h"
#include "platform/render/render_system_sdl.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {

// Defined here, where RenderSystem is a complete type: the header only declares it, which its
// unique_ptr cannot be destroyed with.
HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const ProgramOptions& options, World& world, std::string* /*error*/) {
  Screen& screen = Screen::Of(world);
  // Each side falls back by itself: a width of 800 with no height gives 800x1080.
  screen.SetSize(options.Width ? *options.Width : 1920, options.Height ? *options.Height : 1080);
  return true;
}

bool HeadlessBackend::Present(World& world, bool /*stepped*/, const std::vector<std::string>& screenshots,
                              std::string* error) {
  if (screenshots.empty()) return true;
  // Drawn at the screen's size, which a scripted resize may have changed since the last picture.
  const Screen& screen = Screen::Of(world);
  // Close clears all three members, so the block below makes them again at the new size.
  if (surface && (surface->w != screen.WidthPixels() || surface->h != screen.HeightPixels())) Close();
  if (!surface) {
    // A scripted resize may ask for more than --size may: the same bound on memory holds.
    if (static_cast<std::int64_t>(screen.WidthPixels()) * screen.HeightPixels() > kMaxScreenshotPixels) {
      // Refused before anything is allocated, so a later call at a smaller size can still draw.
      if (error)
        *error = "a screenshot at " + std::to_string(screen.WidthPixels()) + "x" + std::to_string(screen.HeightPixels()) +
                 " pixels: at most " + std::to_string(kMaxScreenshotPixels) + " pixels (7680x4320) can be drawn";
      return false;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, screen.WidthPixels(), screen.HeightPixels(), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    // A failed surface leaves the renderer null too, so one check covers both.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      if (error) *error = std::string("cannot make the software renderer for screenshots: ") + SDL_GetError();
      return false;
    }
    render = std::make_unique<RenderSystem>(renderer);
  }
  render->Draw(world);
  bool ok = true;
  // The save stands before the && so that one failed file does not keep the rest from being tried.
  for (const auto& path : screenshots) ok = render->SaveScreenshot(path, error) && ok;
  return ok;
}

void HeadlessBackend::Close() {
  // Users go before what they use: the render system holds the renderer, which draws into the
  // surface. The nulls make a second call harmless, as when the destructor follows an explicit
  // Close.
  render.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  surface = nullptr;
}

}  // namespace platform
