/*
 * Answers ray and point queries against the Box2D world. Each query takes the world from
 * SyncedWorld(), collects accepted fixtures through a Box2D callback, maps them back to their
 * BoxColliders and sorts the result. Rays combine two searches: a point query at the origin for
 * boxes that contain it, and a ray cast for those entered further on.
 */
#include "platform/physics/physics_queries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/assert.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Rays of unlimited length stop here (Box2D needs an end point).
constexpr float kLongestRay = 1.0e6f;
// Half the side of the box a point query asks Box2D's tree about.
constexpr float kPointSlack = 0.001f;

// Relies on the fixture's user data holding the address of its BoxCollider; any other value would
// make the cast invalid.
BoxCollider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<BoxCollider*>(fixture.GetUserData().pointer); }

// The one filter of every query (see the header).
struct Filter {
  std::uint32_t Layers;
  bool HitTriggers;

  bool Accepts(b2Fixture& fixture) const {
    if (fixture.IsSensor() && !HitTriggers) return false;
    const BoxCollider& collider = ColliderOf(fixture);
    const int layer = collider.Object().Layer;
    // The range test must stand before the shift, because shifting a 32-bit value by a negative
    // count or by 32 or more is undefined. Layer 3 tests the bit 1 << 3 = 8.
    return collider.IsActive() && layer >= 0 && layer < 32 && (Layers & (1u << layer)) != 0;
  }
};

// The accepted colliders containing `point`.
class Containing : public b2QueryCallback {
 public:
  Containing(const Filter& f, b2Vec2 p) : filter(f), point(p) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // The tree search compares bounding boxes only, so a rotated box can be reported without
    // covering the point; TestPoint decides on the real shape.
    if (filter.Accepts(*fixture) && fixture->TestPoint(point)) Found.push_back(&ColliderOf(*fixture));
    return true;
  }
  std::vector<BoxCollider*> Found;

 private:
  // Held by reference, so the filter must outlive the callback.
  const Filter& filter;
  b2Vec2 point;
};

std::vector<BoxCollider*> CollidersAt(b2World& world, const Filter& filter, b2Vec2 point) {
  Containing callback(filter, point);
  b2AABB box;
  box.lowerBound = point - b2Vec2(kPointSlack, kPointSlack);
  box.upperBound = point + b2Vec2(kPointSlack, kPointSlack);
  world.QueryAABB(&callback, box);
  return std::move(callback.Found);
}

// Every accepted box the ray enters (Box2D reports none that contains the origin).
class Crossing : public b2RayCastCallback {
 public:
  Crossing(const Filter& f, float rayLength) : filter(f), length(rayLength) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!filter.Accepts(*fixture)) return -1.0f;  // as if it were not there
    BoxCollider& collider = ColliderOf(*fixture);
    // Box2D gives the hit as a fraction of the ray: 0.25 on a ray of length 8 is a distance of 2.
    Hits.push_back({&collider.Object(), &collider, {point.x, point.y, 0.0f}, {normal.x, normal.y, 0.0f}, fraction * length});
    return 1.0f;  // keep going: every hit is wanted
  }
  std::vector<RaycastHit> Hits;

 private:
  const Filter& filter;
  float length;
};

// Strictly greater, as std::sort requires: a collider never sorts before itself.
bool Topmost(const BoxCollider* a, const BoxCollider* b) { return a->CreationSerial() > b->CreationSerial(); }

}  // namespace

std::vector<RaycastHit> RaycastAll(PhysicsSystem& physics, const Ray& ray) {
  const float norm = std::sqrt(ray.Direction.x * ray.Direction.x + ray.Direction.y * ray.Direction.y);
  // Written as negated comparisons so that NaN is rejected along with zero and negative values.
  if (!(norm > 0.0f) || !(ray.MaxDistance > 0.0f)) return {};
  // An infinite length would give infinity times zero, a NaN end point, for a ray along an axis.
  const float length = std::min(ray.MaxDistance, kLongestRay);
  const b2Vec2 unit(ray.Direction.x / norm, ray.Direction.y / norm);
  const b2Vec2 from(ray.Origin.x, ray.Origin.y);
  const Filter filter{ray.Layers, ray.HitTriggers};
  b2World& world = physics.SyncedWorld();

  std::vector<RaycastHit> hits;
  const std::vector<BoxCollider*> inside = CollidersAt(world, filter, from);
  for (BoxCollider* collider : inside)
    hits.push_back({&collider->Object(), collider, {from.x, from.y, 0.0f}, {-unit.x, -unit.y, 0.0f}, 0.0f});

  Crossing callback(filter, length);
  world.RayCast(&callback, from, from + length * unit);
  for (const RaycastHit& hit : callback.Hits) {
    // On an edge both may report the same box; the hit at the origin stands.
    if (std::find(inside.begin(), inside.end(), hit.Collider) == inside.end()) hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // Distances are compared exactly, which keeps the ordering consistent for std::sort; hits at
    // the origin have exactly 0 and so come first.
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return Topmost(a.Collider, b.Collider);
  });
  return hits;
}

std::optional<RaycastHit> Raycast(PhysicsSystem& physics, const Ray& ray) {
  // Takes the full sorted list, because the ray callback gets fixtures in no fixed order and the
  // tie rule needs every candidate.
  std::vector<RaycastHit> hits = RaycastAll(physics, ray);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<BoxCollider*> OverlapPoint(PhysicsSystem& physics, const PointQuery& query) {
  std::vector<BoxCollider*> found =
      CollidersAt(physics.SyncedWorld(), Filter{query.Layers, query.HitTriggers}, {query.Point.x, query.Point.y});
  std::sort(found.begin(), found.end(), Topmost);
  return found;
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> layerNames) {
  const LayerNames& names = LayerNames::Project();
  // Starts empty, so an empty name list gives a mask that matches nothing. Layers 0 and 3 give 1 |
  // 8 = 9.
  std::uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    const std::optional<int> index = names.IndexOf(name);
    if (!index) {
      const std::string message = "no layer \"" + std::string(name) + "\": add it to " + LayerNames::kConfigAsset +
                                  " (its layers: " + names.List() + ")";
      PLATFORM_ASSERT(index.has_value(), message.c_str());
    }
    mask |= 1u << *index;
  }
  return mask;
}

}  // namespace platform
