#include "app/game_components.h"

#include "platform/scene/component_registry.h"

namespace eatery {

void RegisterGameComponents() {
  [[maybe_unused]] auto& registry = platform::ComponentRegistry::Shared();
}

}  // namespace eatery
