/*
 * Reduces the scene to one 64-bit number by passing a single running hash through a recursive walk
 * from the roots. Each live object adds its active mark, its transform and its components'
 * colours, then its children between brackets, so the result depends on the order of visiting as
 * well as on the values.
 */
#include "platform/app/state_hash.h"

#include <cstring>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The xor comes before the multiply, as FNV-1a requires; the unsigned product wraps modulo
    // 2^64.
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
  }
  void Float(float f) {
    std::uint32_t bits;
    // Hashing the bits tells 0.0f from -0.0f, which compare equal.
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Vector(Vec3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  void Colour(const Color& c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
  void Byte(unsigned char b) { Bytes(&b, 1); }
  std::uint64_t Value() const { return value; }

 private:
  std::uint64_t value = 0xcbf29ce484222325ull;
};

void HashObject(const SceneObject& object, Fnv1a& hash, std::size_t& count) {
  // A destroyed object is left out with its whole subtree, uncounted.
  if (object.IsDestroyed()) return;
  ++count;
  // A mark per object and per level, so the tree's shape counts as well as its numbers.
  hash.Byte(object.ActiveInHierarchy() ? 'A' : 'a');
  hash.Vector(object.LocalPosition);
  hash.Float(object.LocalRotationDegrees);
  hash.Vector(object.LocalScale);
  hash.Vector(object.WorldPosition());
  for (const auto& component : object.Components()) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
      hash.Byte('s');
      hash.Colour(sprite->Color);
    } else if (const auto* image = dynamic_cast<const UIImage*>(component.get())) {
      hash.Byte('i');
      hash.Colour(image->Color);
    } else if (const auto* text = dynamic_cast<const UIText*>(component.get())) {
      hash.Byte('t');
      hash.Colour(text->Color);
    }
  }
  // The brackets tell a child from a sibling: A holding B gives A(B()), A beside B gives A()B().
  hash.Byte('(');
  for (const SceneObject* child : object.Children()) HashObject(*child, hash, count);
  hash.Byte(')');
}

}  // namespace

StateHash HashWorldState(const World& world) {
  Fnv1a hash;
  std::size_t count = 0;
  for (const SceneObject* root : world.Roots()) HashObject(*root, hash, count);
  return {hash.Value(), count};
}

}  // namespace platform
