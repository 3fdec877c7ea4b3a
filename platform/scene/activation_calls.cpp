/*
 * Passes enable and disable on to the bindings in list order; the first enable only sets a flag.
 */
#include "platform/scene/activation_calls.h"

namespace platform {

void ActivationCalls::OnEnable() {
  if (!enabledOnce) {
    enabledOnce = true;
    return;
  }
  for (const OperationBinding& call : OnActivate) call.Invoke();
}

void ActivationCalls::OnDisable() {
  if (Object().IsDestroyed()) return;
  for (const OperationBinding& call : OnDeactivate) call.Invoke();
}

}  // namespace platform
