// Notifications from the operating system to the game, raised on the frame thread by the backend:
// the window lost or regained focus, the app went to the background or came back.
#pragma once

#include "platform/events/event.h"

namespace platform {

class Application {
 public:
  // true when focus is gained, false when it is lost.
  static inline Event<bool> OnFocusChanged{"OnApplicationFocus"};
  // true when the app goes to the background (or is minimised), false when it returns.
  static inline Event<bool> OnPauseChanged{"OnApplicationPause"};

  // Asks the loop to end after this frame.
  static void Quit() { quitRequested = true; }
  static bool QuitRequested() { return quitRequested; }
  static void ResetQuit() { quitRequested = false; }

 private:
  static inline bool quitRequested = false;
};

}  // namespace platform
