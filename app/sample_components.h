// Registers the adventure sample's component types (sample/) with the engine's component
// registry, so its scene can name them.
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace eatery {
void RegisterSampleComponents(platform::ComponentRegistry& registry);
}
