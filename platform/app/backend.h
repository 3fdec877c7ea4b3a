// Where frames come from and go to: a real window (SDL) or nothing at all (headless). The engine
// asks the backend for each frame's time and input, and hands it the world to draw.
#pragma once

#include <string>
#include <vector>

namespace platform {

class World;
class InputFeed;
struct ProgramOptions;

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the backend for showing `world` and sets the world's screen size (before the first
  // scene loads, so start-up code sees the real size).
  virtual bool Open(const ProgramOptions& options, World& world, std::string* error) = 0;
  // Sets the feed's time to this frame's unscaled time, feeds the window's input, and returns
  // the unscaled seconds since the last frame. (The engine plays the script after it.)
  virtual double BeginFrame(InputFeed& feed) = 0;
  // Draws the world and writes a PNG of it to each of `screenshots` (the headless backend draws
  // only when there is one). Returns false with `error` if a screenshot could not be written.
  virtual bool Present(World& world, const std::vector<std::string>& screenshots, std::string* error) = 0;
  // The player closed the window.
  virtual bool CloseRequested() const = 0;
  virtual void Close() = 0;
};

}  // namespace platform
