// A generation-checked reference to a scene object: it can say whether its object still lives,
// and never points at a reused slot.
#pragma once

#include <cstdint>

namespace platform {

class SceneObject;
class World;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const SceneObject* object);

  SceneObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const ObjectHandle&) const = default;

 private:
  World* world = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

}  // namespace platform
