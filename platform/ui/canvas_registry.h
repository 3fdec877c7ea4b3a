// The canvases of one world, for layout: every Canvas created (OnCreate ran) and not yet
// destroyed, active or not, in no particular order (layout sorts). Found with
// CanvasRegistry::Of(world); the canvases add and remove themselves.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/world.h"

namespace platform {

class Canvas;

class CanvasRegistry {
 public:
  static CanvasRegistry& Of(World& world) { return world.State<CanvasRegistry>(); }

  const std::vector<Canvas*>& All() const { return all; }

 private:
  friend class Canvas;
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  std::vector<Canvas*> all;
};

}  // namespace platform
