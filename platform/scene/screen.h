// The screen a world is shown on: its size in pixels and the main camera the world is seen
// through. One per world (Screen::Of(world), or GetWorld() from a component). The backend sets
// the size when it opens and whenever the drawn size changes (the renderer's output size); input
// and UI layout read it. 1920 x 1080 until a backend says otherwise.
#pragma once

#include "platform/scene/object_handle.h"
#include "platform/scene/world.h"

namespace platform {

class Camera;

class Screen {
 public:
  static Screen& Of(World& world) { return world.State<Screen>(); }

  int WidthPixels() const { return widthPixels; }
  int HeightPixels() const { return heightPixels; }
  // Width over height.
  float Aspect() const { return static_cast<float>(widthPixels) / static_cast<float>(heightPixels); }
  // Sizes below one pixel count as one.
  void SetSize(int width, int height);

  // The camera sprites are drawn through and the pointer is read through: the first camera
  // created unless another was made main; nullptr without one, and once its object is destroyed
  // (even before the end of that frame).
  Camera* MainCamera() const { return mainCameraObject.IsAlive() ? mainCamera : nullptr; }
  void SetMainCamera(Camera* camera);

 private:
  int widthPixels = 1920;
  int heightPixels = 1080;
  ObjectHandle mainCameraObject;
  Camera* mainCamera = nullptr;
};

}  // namespace platform
