// Where frames come from and go to: a real window (SDL) or nothing at all (headless). The engine
// asks the backend for each frame's input and how many fixed game steps it takes, runs them, and
// hands it the world to draw.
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
  // Opens the backend for showing `world` and sets the world's screen size to the size it will
  // show (before the first scene loads, so start-up code sees that size).
  virtual bool Open(const ProgramOptions& options, World& world, std::string* error) = 0;
  // Called once the first scene has loaded, before the first frame: the window opens here, so
  // what the first frame draws can be made while it does.
  virtual bool Show(World& /*world*/, std::string* /*error*/) { return true; }
  // Feeds what arrived since the last frame (the window's input, and its new size if it has
  // one: InputFeed::ScreenResized on `world`'s Screen) to `feed`, whose time the engine has set
  // to the next step's, and returns how many steps of FixedStepClock::kStepSeconds the game
  // takes this frame: always 1 headless; in the window as many as the real clock has made due,
  // 0 when the display runs ahead of the game. (The engine plays the script before each.)
  virtual int BeginFrame(World& world, InputFeed& feed) = 0;
  // Draws the world and writes a PNG of it to each of `screenshots` (the headless backend draws
  // only when there is one). `stepped`: the game took a step since the last call; the window
  // skips drawing a picture that cannot have changed. Returns false with `error` if a screenshot
  // could not be written.
  virtual bool Present(World& world, bool stepped, const std::vector<std::string>& screenshots,
                       std::string* error) = 0;
  // Whether a picture has been shown yet (the window holds back its first until the pictures it
  // needs are made). Work that can wait, such as taking the sound device into use, waits for it.
  virtual bool PictureShown() const { return true; }
  // The player closed the window.
  virtual bool CloseRequested() const = 0;
  virtual void Close() = 0;
};

}  // namespace platform
