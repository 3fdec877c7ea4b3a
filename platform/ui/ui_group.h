// A group of UI: its object and everything under it. While the group takes no presses, the
// buttons, scroll bars and scroll views in it do nothing with a press: the press is still taken
// (nothing behind the group sees it), a button pressed earlier does not click on its release,
// and UIButton::Click does nothing. Groups nest: an element takes presses when every group at or
// above it does.
//
// A panel that opens or closes with an animation blocks itself for as long as the animation
// plays (BlockWhile), so a tap during it can neither act on a half-shown panel nor start a second
// animation over the first. The block ends however the animation does (completed, killed or
// gone with its objects), so no path leaves the panel dead.
//
//   Interactable   default true; false: takes no presses whatever plays
//
//   "UIGroup": {"Interactable": false}
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/tween/sequence_handle.h"

namespace platform {

class UIGroup : public Component {
  PLATFORM_COMPONENT(UIGroup)
 public:
  bool Interactable = true;

  static void Describe(FieldList<UIGroup>& f) {
    f.Field("Interactable", &UIGroup::Interactable).Operation("SetInteractable", &UIGroup::SetInteractable);
  }

  void SetInteractable(bool interactable) { Interactable = interactable; }

  // Takes no presses until `animation` stops playing (the last one given counts).
  void BlockWhile(SequenceHandle animation) { blocker = animation; }
  // Interactable and no blocking animation playing; a disabled or inactive group blocks nothing.
  bool TakesPresses() const;

  // Whether every group at or above `object` takes presses.
  static bool AllowsPresses(const SceneObject& object);
  // The group on `object`, added when it has none.
  static UIGroup& On(SceneObject& object);

 private:
  SequenceHandle blocker;
};

}  // namespace platform
