// The engine a page runs (web_frame_loop.cpp), for the page's calls into the game.
#pragma once

namespace platform {

class Engine;

// nullptr before the frames start, and in a headless run.
Engine* RunningEngine();

}  // namespace platform
