// Runs the started engine's frames until the run is over, as the platform runs a program's frames:
// on the desktop a loop that returns the exit code (frame_loop_desktop.cpp); in a browser page the
// browser calls each frame when the display is ready for one (web_frame_loop.cpp), so this returns
// at once and the engine lives on with the page.
#pragma once

#include <memory>

namespace platform {

class Engine;

// The program's exit code (0 in a page, whose run goes on after this returns).
int RunFrames(std::unique_ptr<Engine> engine);

}  // namespace platform
