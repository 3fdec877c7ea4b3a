// Calls operations chosen in the scene file when its object is shown or hidden: each time the
// object becomes active in the hierarchy, except the first time (when it is created, at load or
// later), OnActivate's bindings run in order; each time it becomes inactive, OnDeactivate's
// (not when it is destroyed). The bindings are those of a button (operation_binding.h), checked at load:
//
//   "ActivationCalls": {"OnActivate": [
//       {"target": "Canvas/Quest", "component": "UIQuestDisplay", "operation": "Display"}]}
//
// So data can tie one thing being shown to another (a dialog that, once seen, shows a quest line).
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/operation_binding.h"

namespace platform {

class ActivationCalls : public Component {
  PLATFORM_COMPONENT(ActivationCalls)
 public:
  std::vector<OperationBinding> OnActivate;
  std::vector<OperationBinding> OnDeactivate;

  static void Describe(FieldList<ActivationCalls>& f) {
    f.Field("OnActivate", &ActivationCalls::OnActivate).Field("OnDeactivate", &ActivationCalls::OnDeactivate);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool enabledOnce = false;  // the first OnEnable is the object's own creation, not a change
};

}  // namespace platform
