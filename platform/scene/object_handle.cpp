/*
 * Captures a scene object as its world, slot index and generation, then asks that world for the
 * object on each Get.
 */
#include "platform/scene/object_handle.h"

#include "platform/scene/world.h"

namespace platform {

ObjectHandle::ObjectHandle(const SceneObject* object) {
  if (object == nullptr) return;
  world = &object->GetWorld();
  index = object->Index();
  generation = object->Generation();
}

SceneObject* ObjectHandle::Get() const { return world ? world->Get(index, generation) : nullptr; }

}  // namespace platform
