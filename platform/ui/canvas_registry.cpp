#include "platform/ui/canvas_registry.h"

#include "platform/ui/canvas.h"

namespace platform {

void CanvasRegistry::Add(Canvas& canvas) {
  canvas.registryIndex = all.size();
  all.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
  // Swap-remove: layout orders canvases by their sorting order and serial, not by this list.
  const std::size_t index = canvas.registryIndex;
  all[index] = all.back();
  all[index]->registryIndex = index;
  all.pop_back();
}

}  // namespace platform
