/*
 * Routes a component's world, clock and routine calls through its owning object, so apart from
 * stopping an unset handle they need the component attached first.
 */
#include "platform/scene/component.h"

#include "platform/scene/world.h"

namespace platform {

Component::~Component() = default;

World& Component::GetWorld() const { return owner->GetWorld(); }
const GameClock& Component::Clock() const { return owner->GetWorld().Clock(); }
float Component::DeltaTime() const { return owner->GetWorld().Clock().DeltaTime; }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().Routines().Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
  if (!handle.IsSet()) return;
  GetWorld().Routines().Stop(handle);
  // Clears the caller's own handle, so stopping it again returns at the check above.
  handle = RoutineHandle();
}

}  // namespace platform
