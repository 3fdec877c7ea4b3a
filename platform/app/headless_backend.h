// No window and no sound device: one fixed step a frame, input from the script only, and drawing
// through SDL's software renderer into a surface of the screen's size (a scripted resize changes
// it), only on frames that take a screenshot.
#pragma once

#include <memory>

#include "platform/app/backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class RenderSystem;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  bool Open(const ProgramOptions& options, World& world, std::string* error) override;
  int BeginFrame(World&, InputFeed&) override { return 1; }
  bool Present(World& world, bool stepped, const std::vector<std::string>& screenshots, std::string* error) override;
  bool CloseRequested() const override { return false; }
  void Close() override;

 private:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderSystem> render;
};

}  // namespace platform
