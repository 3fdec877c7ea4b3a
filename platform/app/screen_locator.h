// Where a scene object shows on the screen, so scripted input and tests can press an object by
// name rather than by pixel, and survive a change of layout or screen size.
//
// The centre, in screen pixels (origin top left, y down), as the screen shows it now (the screen
// size the camera and the canvases are laid out for):
//   - a UI object (under a canvas): the centre of its laid-out rectangle;
//   - a world object, through the main camera: the centre of its collision area if it has one,
//     else of its sprite's picture, else its position. Without a main camera world units are
//     taken as pixels, as Input does.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/vec.h"

namespace platform {

class SceneObject;
class World;

Vec2 ScreenCentreOf(const SceneObject& object);

// The object at `path` (World::FindByPath: "Canvas/PlayButton", "Main Camera") and its centre,
// or nothing when no live object has that path.
std::optional<Vec2> ScreenCentreOf(const World& world, std::string_view path);

}  // namespace platform
