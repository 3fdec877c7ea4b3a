// The sparkle a table shows when it is cleaned. Its animation (not looping) ends by calling
// DestroyMe through the controller's "OnEnd", which removes the sparkle's object.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace eatery {

class GlitterFX final : public platform::Component {
  PLATFORM_COMPONENT(GlitterFX)
 public:
  static void Describe(platform::FieldList<GlitterFX>& f) { f.Operation("DestroyMe", &GlitterFX::DestroyMe); }

  void DestroyMe();
};

}  // namespace eatery
