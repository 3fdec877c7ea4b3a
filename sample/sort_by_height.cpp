/*
 * OnStart runs the same step as OnUpdate, so the order is set before the first update.
 */
#include "sample/sort_by_height.h"

#include <cmath>

#include "platform/render/sprite_renderer.h"

namespace sample {

// With the default fields y = 1.5 gives -150 and y = -2 gives 200.
int SortByHeight::OrderAt(float y) const { return -static_cast<int>(std::lround((y + FootOffset) * OrdersPerUnit)); }

void SortByHeight::OnStart() { OnUpdate(); }

void SortByHeight::OnUpdate() {
  platform::SpriteRenderer* renderer = GetSibling<platform::SpriteRenderer>();
  if (!renderer) return;
  const int order = OrderAt(Object().WorldPosition().y);
  if (renderer->SortingOrder != order) renderer->SortingOrder = order;
}

}  // namespace sample
