// The page's frames, and the few calls its script makes into the running game (web/eatery-page.js):
// a frame run at once (a page being hidden gets no more animation frames, so the game hears of it
// now), the phone's back button (the page sees it as a step back in its history), and where an
// object shows on the screen (the page's tests tap objects by name).
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/app/screen_locator.h"
#include "platform/scene/application.h"

namespace platform {
namespace {

std::unique_ptr<Engine> running;

void EndRun() {
  emscripten_cancel_main_loop();
  const int code = running->ExitCode();
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  EM_ASM({ if (Module.eateryRunEnded) Module.eateryRunEnded($0); }, code);
#pragma clang diagnostic pop
}

void Frame(void* /*unused*/) {
  if (running && !running->RunFrame()) EndRun();
}

}  // namespace

int RunFrames(std::unique_ptr<Engine> engine) {
  // A headless run (a replay under Node) has no display to wait for: its frames run straight on.
  if (!Application::IsWindowed) {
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

// "x y": where the object at `path` ("Canvas/PlayButton") shows, in the canvas's pixels; "" when
// no live object has that path. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* eatery_locate(const char* path) {
  static std::string answer;
  answer.clear();
  if (!platform::running || !path) return answer.c_str();
  if (const auto centre = platform::ScreenCentreOf(platform::running->GetWorld(), path))
    answer = std::to_string(centre->x) + " " + std::to_string(centre->y);
  return answer.c_str();
}

}
