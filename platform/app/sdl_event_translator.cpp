/*
 * Sorts SDL events into calls on the InputFeed and flags that the window backend acts on later.
 * Translate handles one event at a time, using window metrics the caller has just measured to turn
 * positions into renderer pixels. Between calls it remembers which finger holds the pointer,
 * whether the window is away and its last windowed size, so events must arrive in the order SDL
 * gave them.
 */
#include "platform/app/sdl_event_translator.h"

#include <SDL.h>

#include <string>

#include "platform/app/input_feed.h"

namespace platform {
namespace {

// Our key names (see input.h) from SDL's.
std::string KeyName(SDL_Keycode key) {
  // Keys without a name here give an empty string, which Translate takes as a key to ignore.
  switch (key) {
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Back";  // a phone's back button
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    default: break;
  }
  // SDL's letter, digit and F1 to F12 codes each run in sequence, so an offset from the first
  // gives the name: SDLK_c is 2 past SDLK_a, hence "C".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  return {};
}

// Pixels per point along one axis: 2560 pixels over 1280 points gives 2, so a mouse x of 100
// becomes 200. A side of no points gives 1, which avoids a division by zero.
float Scale(int pixels, int points) {
  return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

}  // namespace

// `reason` refers to Minimised or hidden itself, so the old state must be read before the
// assignment. If a window is minimised, then hidden, then restored, only the first step notifies
// the feed; the return is told when it is shown again.
void SdlEventTranslator::SetAwayBy(bool& reason, bool now, InputFeed& feed) {
  const bool wasAway = Minimised || hidden;
  reason = now;
  const bool away = Minimised || hidden;
  if (away != wasAway) feed.BackgroundChanged(away);
}

void SdlEventTranslator::Translate(const SDL_Event& event, const SdlWindowMetrics& window, InputFeed& feed) {
  const float sx = Scale(window.PixelWidth, window.PointWidth);
  const float sy = Scale(window.PixelHeight, window.PointHeight);
  const float fingerWidth = static_cast<float>(window.PixelWidth);
  const float fingerHeight = static_cast<float>(window.PixelHeight);
  switch (event.type) {
    case SDL_QUIT: CloseRequested = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Focused = true;
          feed.FocusChanged(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Focused = false;
          // Forgetting the finger means its later motion and lift are ignored, since ReleaseAll
          // already ends the press. The next finger down can then take the pointer.
          primaryFinger.reset();
          feed.ReleaseAll();
          feed.FocusChanged(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetAwayBy(Minimised, true, feed);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          SetAwayBy(Minimised, false, feed);
          RedrawRequested = true;
          break;
        // A browser tab put behind another, or a page in the background: as minimised.
        case SDL_WINDOWEVENT_HIDDEN: SetAwayBy(hidden, true, feed); break;
        case SDL_WINDOWEVENT_SHOWN:
          SetAwayBy(hidden, false, feed);
          RedrawRequested = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: RedrawRequested = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RedrawRequested = true;
          // Full-screen sizes are left out, so the size saved on closing is the one the window had
          // before.
          if (!window.Fullscreen) {
            WindowedWidth = event.window.data1;
            WindowedHeight = event.window.data2;
          }
          break;
        default: break;
      }
      break;
    // Textures drawn into (the kept picture) may have lost their contents.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: RedrawRequested = true; break;
    case SDL_APP_WILLENTERBACKGROUND: feed.BackgroundChanged(true); break;
    case SDL_APP_DIDENTERFOREGROUND: feed.BackgroundChanged(false); break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // Both shortcuts end here even when repeated, so the game gets no key press for them.
      // Skipping repeats keeps a held F11 from toggling back and forth.
      if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
        if (!event.key.repeat) FullscreenToggleRequested = true;
        break;
      }
      // Only the first press of a held key reaches the feed; the system's auto-repeats are
      // dropped.
      if (const auto name = KeyName(key); !name.empty() && !event.key.repeat) feed.KeyDown(name);
      break;
    }
    case SDL_KEYUP:
      if (const auto name = KeyName(event.key.keysym.sym); !name.empty()) feed.KeyUp(name);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        feed.PointerDown(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        feed.PointerUp(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        feed.PointerMove(static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        // As the system reports it, so a player's "natural scrolling" setting holds here too.
        if (event.wheel.preciseY != 0.0f) feed.Wheel(event.wheel.preciseY);
      }
      break;
    case SDL_FINGERDOWN:
      if (primaryFinger) break;
      primaryFinger = event.tfinger.fingerId;
      // Finger positions are fractions, so they are multiplied by the full pixel size instead of
      // sx and sy: 0.5 across 2560 pixels is 1280.
      feed.PointerDown(event.tfinger.x * fingerWidth, event.tfinger.y * fingerHeight);
      break;
    case SDL_FINGERMOTION:
      // An empty primaryFinger equals no finger id, so motion with no tracked finger is ignored as
      // well.
      if (primaryFinger == event.tfinger.fingerId)
        feed.PointerMove(event.tfinger.x * fingerWidth, event.tfinger.y * fingerHeight);
      break;
    case SDL_FINGERUP:
      if (primaryFinger != event.tfinger.fingerId) break;
      // Cleared on the tracked finger's lift only, which frees the pointer for the next finger
      // that goes down; one already resting on the screen does not take over.
      primaryFinger.reset();
      feed.PointerUp(event.tfinger.x * fingerWidth, event.tfinger.y * fingerHeight);
      break;
    default: break;
  }
}

}  // namespace platform
