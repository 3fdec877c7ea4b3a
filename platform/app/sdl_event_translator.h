// SDL's events as the engine's, one at a time: pointer and keys into the InputFeed, focus and
// background changes into Application notifications through the feed (so they are recorded and
// replay), and the window's requests into the fields below, which the window backend reads.
//
// Pointer: the left mouse button and touch drive the one primary pointer. A touch also arrives
// as a synthesised mouse event (which == SDL_TOUCH_MOUSEID); those are ignored, so one gesture
// is one press. The first finger down drives the pointer until it lifts; other fingers are
// ignored meanwhile. Mouse positions come in window points and are scaled to the renderer's
// pixels (twice as many on a typical high-DPI screen); finger positions are fractions of the
// window, scaled to its pixels. The mouse wheel's vertical notches go to the feed as they come
// (fractions from a touchpad included). Losing focus releases the pointer and every key.
//
// Background: a minimised window and a hidden one (a browser tab behind another, a page in the
// background) are both away; the game hears BackgroundChanged once when the window goes away by
// either and once when it is back from both.
#pragma once

#include <cstdint>
#include <optional>

union SDL_Event;

namespace platform {

class InputFeed;

// The window's size now, in points (SDL_GetWindowSize) and in pixels (the renderer's output).
struct SdlWindowMetrics {
  int PointWidth = 0;
  int PointHeight = 0;
  int PixelWidth = 0;
  int PixelHeight = 0;
  bool Fullscreen = false;
};

class SdlEventTranslator {
 public:
  void Translate(const SDL_Event& event, const SdlWindowMetrics& window, InputFeed& feed);

  bool CloseRequested = false;
  bool Focused = true;
  bool Minimised = false;
  // Minimised or hidden: nothing need be drawn.
  bool Away() const { return Minimised || hidden; }
  // The window was uncovered, resized or restored: its picture must be drawn again even if the
  // game has not moved. The backend clears it once it has drawn.
  bool RedrawRequested = false;
  // F11 or Alt+Enter was pressed; the backend clears it once it has toggled.
  bool FullscreenToggleRequested = false;
  // The window's last size while not full screen, in points (kept between launches).
  int WindowedWidth = 1280;
  int WindowedHeight = 720;

 private:
  // Sets one way of being away (Minimised or hidden) and tells the feed when being away changes.
  void SetAwayBy(bool& reason, bool now, InputFeed& feed);

  bool hidden = false;
  std::optional<std::int64_t> primaryFinger;
};

}  // namespace platform
