// Registers every component type of the game with the engine's component registry, so scene
// files can name them.
#pragma once

namespace eatery {
void RegisterGameComponents();
}
