// Shows the adventure's on-screen controls (the pad and the throw and talk buttons) to a player
// on a touch screen and keeps them out of a keyboard player's way: they show from the start and
// after any press on the screen, and hide once a key that walks, throws or talks is pressed. Both
// follow the input alone, so a replay shows them as the game did.
//
//   Controls  the objects shown and hidden (the pad and the buttons)
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace sample {

class TouchControls final : public platform::Component {
  PLATFORM_COMPONENT(TouchControls)
 public:
  std::vector<platform::SceneObject*> Controls;

  static void Describe(platform::FieldList<TouchControls>& f) { f.Field("Controls", &TouchControls::Controls); }

  bool IsShown() const { return shown; }

  void OnStart() override { Show(true); }
  void OnUpdate() override;

 private:
  void Show(bool show);

  bool shown = true;
};

}  // namespace sample
