// Clips the UI under its object to the object's rectangle: descendants are drawn only inside it
// and take the pointer only there (a scroll view's viewport). Masks inside masks clip to the
// overlap. No fields.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class UIMask : public Component {
  PLATFORM_COMPONENT(UIMask)
};

}  // namespace platform
