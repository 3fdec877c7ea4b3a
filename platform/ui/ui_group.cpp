/*
 * Decides whether a press may act by climbing from an object through its parents until one group
 * refuses.
 */
#include "platform/ui/ui_group.h"

#include "platform/scene/scene_object.h"

namespace platform {

bool UIGroup::TakesPresses() const {
  if (!IsActive()) return true;
  return Interactable && !blocker.IsPlaying();
}

bool UIGroup::AllowsPresses(const SceneObject& object) {
  // The climb starts at the object itself, so its own groups count too.
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const UIGroup* group : o->GetComponents<UIGroup>())
      if (!group->TakesPresses()) return false;
  return true;
}

UIGroup& UIGroup::On(SceneObject& object) {
  if (auto* group = object.GetComponent<UIGroup>()) return *group;
  return object.AddComponent<UIGroup>();
}

}  // namespace platform
