// An engine module that takes part in the frame (physics, input, tweens, drawing, audio). The
// world calls the hooks in the order of each system's Order(), lowest first.
#pragma once

#include <vector>

namespace platform {

class SceneObject;
class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int Order() const { return 0; }
  // Before the fixed physics steps of a frame (input is read here).
  virtual void OnFrameBegin(World& /*world*/) {}
  // Once per fixed physics step, after the components' OnPhysicsStep.
  virtual void OnPhysicsStep(World& /*world*/, float /*stepSeconds*/) {}
  // After the physics steps, before the components' OnUpdate (pointer routing).
  virtual void OnBeforeUpdate(World& /*world*/) {}
  // After the components' OnUpdate and the timed routines (tweens advance here).
  virtual void OnAfterUpdate(World& /*world*/) {}
  // Objects about to be destroyed together, once per batch at the end of the frame, before
  // OnObjectDestroyed for each: every one is marked destroyed and none is freed yet, so this is
  // where a system drops the plain pointers it keeps to them.
  virtual void OnObjectsDestroyed(const std::vector<SceneObject*>& /*objects*/) {}
  // An object is about to be destroyed (its components' OnDestroy has not run yet).
  virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
  // An object or one of its ancestors was activated or deactivated.
  virtual void OnObjectActiveChanged(SceneObject& /*object*/) {}
};

}  // namespace platform
