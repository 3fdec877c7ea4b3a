// Questions asked of the physics world at any time outside the physics step: rays and point
// queries. Each query first brings the bodies up to date with the scene, so objects moved,
// scaled, deactivated or disabled since the last step are seen where they are now.
//
// One filter serves every query. A collider counts when
//   - its component is active (enabled, on an object active in the hierarchy),
//   - its object's Layer bit (1 << Layer, Layer 0..31) is in the query's layer mask, and
//   - it is solid, or it is a trigger area and the query asks for trigger areas
//     (rays skip them by default; point queries include them by default, for pointer routing).
// A Body taken out of the simulation takes its colliders out of every query.
//
// Rays: from Origin along Direction (any length but zero; z is ignored) for MaxDistance world
// units. Every box the ray crosses is a hit where the ray enters it; a box that contains the
// origin (edges included) is a hit at distance 0, at the origin, with the normal pointing back
// along the ray. Hits come nearest first; hits at the same distance come topmost first (the
// collider created latest counts as topmost, as scene files list back objects before front ones).
//
// Example: what lies under the finger, a plate on a table's trigger area:
//   for (const RaycastHit& hit : RaycastAll(physics, {.Origin = finger, .Direction = {0, -1},
//                                                     .MaxDistance = 0.1f, .HitTriggers = true}))
//     if (hit.Object == table) ...
//   Raycast(physics, {.Origin = eyes, .Direction = look, .MaxDistance = 1.5f,
//                     .Layers = LayerMask({"NPC"})});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"

namespace platform {

class BoxCollider;
class PhysicsSystem;
class SceneObject;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
// The mask a query uses unless given one: every layer.
inline constexpr std::uint32_t kDefaultLayerMask = kAllLayers;
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

struct Ray {
  Vec3 Origin;     // world units
  Vec3 Direction;  // any length but zero
  float MaxDistance = kUnlimitedDistance;
  std::uint32_t Layers = kDefaultLayerMask;
  bool HitTriggers = false;
};

struct PointQuery {
  Vec3 Point;  // world units
  std::uint32_t Layers = kDefaultLayerMask;
  bool HitTriggers = true;
};

struct RaycastHit {
  SceneObject* Object = nullptr;
  BoxCollider* Collider = nullptr;
  Vec3 Point;   // world units
  Vec3 Normal;  // the box's surface normal at the hit (unit length)
  float Distance = 0.0f;  // world units from the origin
};

// Every collider along the ray, nearest first; empty for a zero direction or no distance.
std::vector<RaycastHit> RaycastAll(PhysicsSystem& physics, const Ray& ray);
// The first of RaycastAll, or nothing.
std::optional<RaycastHit> Raycast(PhysicsSystem& physics, const Ray& ray);
// The colliders containing the point (edges included), topmost first.
std::vector<BoxCollider*> OverlapPoint(PhysicsSystem& physics, const PointQuery& query);

// The mask of the named layers of the project (LayerNames::Project(), config/layers.json):
// LayerMask({"NPC"}). A name the project does not list is a programming mistake (asserts).
std::uint32_t LayerMask(std::initializer_list<std::string_view> layerNames);

}  // namespace platform
