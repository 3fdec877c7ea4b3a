// The page's frames, and two calls its script makes into the running game (web/eatery-page.js):
// a frame run at once (a page being hidden gets no more animation frames, so the game hears of it
// now), and the phone's back button (the page sees it as a step back in its history).
#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/app/web_running_engine.h"

namespace platform {
namespace {

std::unique_ptr<Engine> running;
bool ended = false;  // the run is over; the engine stays for the page's questions

// (EM_ASM names its arguments $0, $1...)
void EndRun() {
  ended = true;
  emscripten_cancel_main_loop();
  const int code = running->ExitCode();
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  EM_ASM({ if (Module.eateryRunEnded) Module.eateryRunEnded($0); }, code);
#pragma clang diagnostic pop
}

// Each frame's work in milliseconds goes to the page's Module.eateryFrameWork, when the page
// keeps one (its benchmark does).
void Frame(void* /*unused*/) {
  if (!running || ended) return;
  const double start = emscripten_get_now();
  const bool goesOn = running->RunFrame();
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  EM_ASM({ if (Module.eateryFrameWork) Module.eateryFrameWork.push($0); }, emscripten_get_now() - start);
#pragma clang diagnostic pop
  if (!goesOn) EndRun();
}

}  // namespace

Engine* RunningEngine() { return running.get(); }

int RunFrames(std::unique_ptr<Engine> engine) {
  // A headless run (a replay under Node) has no display to wait for: its frames run straight on.
  if (engine->IsHeadless()) {
    while (engine->RunFrame()) {
    }
    return engine->ExitCode();
  }
  running = std::move(engine);
  // 0 frames a second: one each animation frame. The engine outlives main.
  emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
  return 0;
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void eatery_run_frame() { platform::Frame(nullptr); }

// The Back key pressed and released, as a phone's back button reaches SDL on a phone.
EMSCRIPTEN_KEEPALIVE void eatery_press_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
  }
}

}
