/*
 * Turns queued device events into per-frame input state, then offers pointer presses to the UI and
 * to scene objects. The Feed methods append to `queued`; OnFrameBegin clears the last frame's
 * flags and applies the batch, updating the held state and the ordered `transitions`.
 * OnBeforeUpdate must follow in the same frame: it replays those transitions, asks the claimers,
 * and looks for a collider under an unclaimed press. `pressedObject` and `gestureClaimed` carry
 * over between frames, so a release is matched with the press that began it, however many frames
 * lie between.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

#include "platform/core/assert.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Indexes and rereads the size on each pass, so no iterator is held across a handler that may
// change the component list.
void SendPointer(SceneObject& object, bool press) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (!component.IsActive()) continue;
    if (press) {
      component.OnPointerPress();
    } else {
      component.OnPointerRelease();
    }
  }
}

bool HasPointerHandler(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (component->IsActive() && component->HandlesPointer()) return true;
  return false;
}

// The object under the pointer, or its nearest ancestor that listens when it does not.
SceneObject& PressTarget(SceneObject& under) {
  for (SceneObject* object = &under; object; object = object->Parent())
    if (HasPointerHandler(*object)) return *object;
  // Falling back to the object itself keeps PressedObject() set for a press that nobody handles.
  return under;
}

}  // namespace

void Input::FeedPointerDown(float xPixels, float yPixels) { queued.push_back({FeedKind::PointerDown, {xPixels, yPixels}, {}}); }
void Input::FeedPointerMove(float xPixels, float yPixels) { queued.push_back({FeedKind::PointerMove, {xPixels, yPixels}, {}}); }
void Input::FeedPointerUp(float xPixels, float yPixels) { queued.push_back({FeedKind::PointerUp, {xPixels, yPixels}, {}}); }
// Names are lowered on entry because Contains looks up lowered names; a raw "Space" in the set
// would never be found.
void Input::FeedKeyDown(std::string_view name) { queued.push_back({FeedKind::KeyDown, {}, Normalize(name)}); }
void Input::FeedKeyUp(std::string_view name) { queued.push_back({FeedKind::KeyUp, {}, Normalize(name)}); }
// The step count travels in Position.x, where Apply reads it back; it is not a screen position.
void Input::FeedWheel(float steps) { queued.push_back({FeedKind::Wheel, {steps, 0.0f}, {}}); }

// Replays the queue on copies, then appends the releases behind it, so events already queued still
// count. With "a" held and a key-down for "d" waiting, key-ups for both are added.
void Input::FeedReleaseAll() {
  // What the queue will have held by the time it is applied.
  std::unordered_set<std::string> held = keysHeld;
  bool pointer = pointerHeld;
  Vec2 position = pointerPosition;
  for (const auto& feed : queued) {
    switch (feed.Kind) {
      case FeedKind::PointerDown: pointer = true; position = feed.Position; break;
      case FeedKind::PointerMove: position = feed.Position; break;
      case FeedKind::PointerUp: pointer = false; position = feed.Position; break;
      case FeedKind::KeyDown: held.insert(feed.Key); break;
      case FeedKind::KeyUp: held.erase(feed.Key); break;
      case FeedKind::Wheel: break;
    }
  }
  std::vector<std::string> names(held.begin(), held.end());
  std::sort(names.begin(), names.end());  // a stable order for recordings
  for (auto& name : names) queued.push_back({FeedKind::KeyUp, {}, std::move(name)});
  // Released at the last queued position, so the release itself does not move the pointer.
  if (pointer) queued.push_back({FeedKind::PointerUp, position, {}});
}

void Input::OnFrameBegin(World& world) {
  runningWorld = &world;
  pointerPressed = false;
  pointerReleased = false;
  worldPressed = false;
  worldReleased = false;
  wheelSteps = 0.0f;
  transitions.clear();
  keysPressed.clear();
  keysReleased.clear();
  claimThisFrame = false;
  // Runs before the batch is applied, so a claim survives the frame of its release, where
  // OnBeforeUpdate still needs it. Claimed in frame 1 and released in frame 3, it clears in frame
  // 4.
  if (!pointerHeld) gestureClaimed = false;

  auto batch = std::move(queued);
  queued.clear();
  for (const auto& feed : batch) Apply(feed);
}

void Input::Apply(const Feed& feed) {
  switch (feed.Kind) {
    case FeedKind::PointerDown:
      pointerPosition = feed.Position;
      // The position has already moved by now, but no second press is recorded.
      if (pointerHeld) return;  // a second primary pointer is not ours
      pointerHeld = true;
      pointerPressed = true;
      transitions.push_back({true, feed.Position});
      return;
    case FeedKind::PointerMove:
      pointerPosition = feed.Position;
      return;
    case FeedKind::PointerUp:
      pointerPosition = feed.Position;
      // An up without a held press, such as one whose press was never fed, updates the position
      // and gives no release.
      if (!pointerHeld) return;
      pointerHeld = false;
      pointerReleased = true;
      transitions.push_back({false, feed.Position});
      return;
    case FeedKind::KeyDown:
      // insert reports false for a key already held, which filters out auto-repeat. Down and up in
      // one batch leave the key in both the pressed and released sets, but not held.
      if (keysHeld.insert(feed.Key).second) keysPressed.insert(feed.Key);
      return;
    case FeedKind::KeyUp:
      if (keysHeld.erase(feed.Key) > 0) keysReleased.insert(feed.Key);
      return;
    case FeedKind::Wheel:
      wheelSteps += feed.Position.x;
      return;
  }
}

// Claimers are asked in the order they were added, and the first to return true ends the search,
// so later ones may not hear of the press.
bool Input::Claimed(Vec2 screenPixels) {
  if (claimThisFrame) return true;
  // Copy: a claimer may add or remove claimers.
  const auto current = claimers;
  for (const auto& claimer : current)
    if (claimer.Claims && claimer.Claims(screenPixels)) return true;
  return false;
}

void Input::OnBeforeUpdate(World& world) {
  PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
  // Copy: handlers may feed input, which waits for the next frame anyway.
  const auto frameTransitions = transitions;
  for (const auto& transition : frameTransitions) {
    if (!transition.Down) {
      // gestureClaimed still describes the press this release ends. The flag accumulates: one
      // unclaimed release in the frame is enough to set it.
      worldReleased = worldReleased || !gestureClaimed;
      SceneObject* target = pressedObject.Get();
      // Cleared before the handlers run, so PressedObject() is already null inside
      // OnPointerRelease.
      pressedObject = ObjectHandle();
      if (target) SendPointer(*target, false);
      continue;
    }
    // Forgets any earlier target first, so a claimed press or one over empty space leaves no
    // object to receive the release.
    pressedObject = ObjectHandle();
    gestureClaimed = Claimed(transition.Position);
    worldPressed = worldPressed || !gestureClaimed;
    // worldPressed is set above, so without a PhysicsSystem the world still sees the press; just
    // the routing to an object is skipped.
    if (gestureClaimed || !physics) continue;
    const auto under = OverlapPoint(*physics, {.Point = ScreenToWorld(transition.Position)});
    if (under.empty()) continue;
    SceneObject& target = PressTarget(under.front()->Object());
    // Stored before sending, so a press handler can already read PressedObject().
    pressedObject = ObjectHandle(&target);
    SendPointer(target, true);
  }
}

// runningWorld is null until the first OnFrameBegin, so until then pixels come back as they are.
Vec3 Input::ScreenToWorld(Vec2 screenPixels) const {
  if (const Camera* camera = runningWorld ? Camera::Main(*runningWorld) : nullptr) return camera->ScreenToWorld(screenPixels);
  return {screenPixels.x, screenPixels.y, 0.0f};
}

// Converted on each call, so a camera that moves during the frame changes the result although the
// pixel position stays.
Vec3 Input::PointerWorldPosition() const { return ScreenToWorld(pointerPosition); }

bool Input::KeyHeld(std::string_view name) const { return Contains(keysHeld, name); }
bool Input::KeyPressedThisFrame(std::string_view name) const { return Contains(keysPressed, name); }
bool Input::KeyReleasedThisFrame(std::string_view name) const { return Contains(keysReleased, name); }

// Keys for the same direction do not add up, and opposite ones cancel: Right, D and A held
// together give 1 - 1 = 0.
float Input::Axis(std::string_view name) const {
  const std::string axis = Normalize(name);
  float positive = 0.0f;
  float negative = 0.0f;
  if (axis == "horizontal") {
    positive = KeyHeld("Right") || KeyHeld("D") ? 1.0f : 0.0f;
    negative = KeyHeld("Left") || KeyHeld("A") ? 1.0f : 0.0f;
  } else if (axis == "vertical") {
    positive = KeyHeld("Up") || KeyHeld("W") ? 1.0f : 0.0f;
    negative = KeyHeld("Down") || KeyHeld("S") ? 1.0f : 0.0f;
  } else {
    PLATFORM_ASSERT(false, "unknown input axis: use \"Horizontal\" or \"Vertical\"");
  }
  return positive - negative;
}

// The owner is just a tag compared by address and is not dereferenced here; removal must pass the
// same pointer.
void Input::AddPointerClaimer(const void* owner, PointerClaimer claims) { claimers.push_back({owner, std::move(claims)}); }

void Input::RemovePointerClaimers(const void* owner) {
  std::erase_if(claimers, [owner](const Claimer& c) { return c.Owner == owner; });
}

// A single character passes when it is a letter or digit; longer names must match exactly once
// lowered, so "F12" passes and "F13" does not.
bool Input::IsKeyName(std::string_view name) {
  const std::string key = Normalize(name);
  if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
  for (int f = 1; f <= 12; ++f)
    if (key == "f" + std::to_string(f)) return true;
  for (const char* named : {"left", "right", "up", "down", "space", "escape", "back", "return", "tab", "backspace"})
    if (key == named) return true;
  return false;
}

std::string Input::Normalize(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool Input::Contains(const std::unordered_set<std::string>& set, std::string_view name) {
  return set.count(Normalize(name)) > 0;
}

}  // namespace platform
