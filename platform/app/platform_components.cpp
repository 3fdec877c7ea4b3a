/*
 * Enters the platform's component types in the shared registry, some directly and the physics and
 * render ones through functions handed the same registry, so a type added to either of those
 * groups needs no change here.
 */
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_components.h"
#include "platform/scene/activation_calls.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_fit.h"
#include "platform/scene/camera_follow.h"
#include "platform/scene/component_registry.h"

namespace platform {

void RegisterPlatformComponents() {
  auto& registry = ComponentRegistry::Shared();
  registry.Register<Camera>();
  registry.Register<CameraFollow>();
  registry.Register<CameraFit>();
  registry.Register<ActivationCalls>();
  registry.Register<AudioSource>();
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
}

}  // namespace platform
