// A panel over the rest of the UI (a page, a dialog) that the player can close the usual ways:
// Escape, the phone's back button (key "Back") or a press outside the panel's rectangle close
// the topmost open panel, and only that one. Closing calls the operations bound in OnClose, in
// order, then raises Closed; what "closed" means (hidden, destroyed) is up to those operations.
// A panel is open while the component is enabled and its object active; the topmost is the one
// drawn last (UILayout order). The UISystem does the handling, in its OnBeforeUpdate.
//
//   CloseOnBack          Escape and Back close it, default true
//   CloseOnOutsidePress  a press outside its rectangle closes it (and reaches nothing else: not
//                        the world, not a button under the press), default true; presses on its
//                        own descendants never count as outside, even where they stick out
//   OnClose              operations, as a UIButton's OnClick
//
//   "UIPanel": {"OnClose": [{"target": "Canvas", "component": "HomeUI", "operation": "CloseCreditPage"}]}
#pragma once

#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/operation_binding.h"

namespace platform {

class UIPanel : public Component {
  PLATFORM_COMPONENT(UIPanel)
 public:
  bool CloseOnBack = true;
  bool CloseOnOutsidePress = true;
  std::vector<OperationBinding> OnClose;

  Event<> Closed;

  static void Describe(FieldList<UIPanel>& f) {
    f.Field("CloseOnBack", &UIPanel::CloseOnBack)
        .Field("CloseOnOutsidePress", &UIPanel::CloseOnOutsidePress)
        .Field("OnClose", &UIPanel::OnClose)
        .Field<bool>("Enabled", &UIPanel::Enabled)
        .Operation("Close", &UIPanel::Close);
  }

  bool IsOpen() const { return IsActive(); }
  // Calls OnClose and Closed (nothing when not open).
  void Close();
};

}  // namespace platform
