// Draws its object in front of whatever stands higher up the screen: sets the SpriteRenderer on
// the same object to SortingOrder = -round((world y + FootOffset) * OrdersPerUnit), so a lower
// foot point is in front. Set when it first becomes active and every frame after, written only
// when the order changes. Nothing happens without a SpriteRenderer.
//   FootOffset     world units from the object's position to where it stands (a picture with
//                  its pivot at its centre stands half its height lower: negative); default 0
//   OrdersPerUnit  sorting steps per world unit of height, default 100 (a garden 16 units tall
//                  spans -800..800: fixed orders below and above that stay behind or in front)
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace sample {

class SortByHeight final : public platform::Component {
  PLATFORM_COMPONENT(SortByHeight)
 public:
  float FootOffset = 0.0f;
  float OrdersPerUnit = 100.0f;

  static void Describe(platform::FieldList<SortByHeight>& f) {
    f.Field("FootOffset", &SortByHeight::FootOffset).Field("OrdersPerUnit", &SortByHeight::OrdersPerUnit);
  }

  void OnStart() override;
  void OnUpdate() override;

  // The order for a foot point at world height `y`.
  int OrderAt(float y) const;
};

}  // namespace sample
