// SDL events as a window system delivers them, for tests that feed the event translator or the
// window backend by hand.
#pragma once

#include <SDL.h>

namespace platform::test {

// A left-button press or release, or a motion, at window pixel (x, y); `which` is the mouse id
// (SDL_TOUCH_MOUSEID for one synthesised from a touch).
inline SDL_Event MouseEvent(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A finger down, up or motion at (x, y) in 0..1 of the window.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// An event with no fields of its own (SDL_APP_WILLENTERBACKGROUND, SDL_QUIT, ...).
inline SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

}  // namespace platform::test
