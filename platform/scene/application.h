// Notifications from the operating system to the game, raised on the frame thread by the backend:
// the window lost or regained focus, the app went to the background or came back. And the
// game's wish to end the run. One per engine context (engine_context.h): two engines in one
// process are told and asked apart.
//
//   Listen(Application::Of(GetWorld()).OnFocusChanged, &UIController::OnApplicationFocus);
#pragma once

#include "platform/core/engine_context.h"
#include "platform/events/event.h"
#include "platform/scene/world.h"

namespace platform {

class Application {
 public:
  static Application& Of(EngineContext& context) { return context.Get<Application>(); }
  static Application& Of(const World& world) { return Of(world.Context()); }

  // true when focus is gained, false when it is lost.
  Event<bool> OnFocusChanged{"OnApplicationFocus"};
  // true when the app goes to the background (or is minimised), false when it returns.
  Event<bool> OnPauseChanged{"OnApplicationPause"};

  // Asks the loop to end after this frame.
  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  void ResetQuit() { quitRequested = false; }

 private:
  bool quitRequested = false;
};

}  // namespace platform
