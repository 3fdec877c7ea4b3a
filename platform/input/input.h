// Player input: one primary pointer (mouse or touch), keys by name, and the axes "Horizontal" and
// "Vertical". A WorldSystem that runs before every other system.
//
// Feeding: the backend (or a script, or a test) calls the Feed* methods whenever events arrive;
// they queue and take effect at the next OnFrameBegin, so a real mouse, a finger and scripted
// input behave the same. Within one frame every queued event counts: a press and a release in
// the same frame give PointerPressedThisFrame() and PointerReleasedThisFrame() both true (and
// route one press and one release). Positions are screen pixels, origin top left, y down.
//
// The mouse wheel: FeedWheel(steps) with notches turned, positive away from the player (towards
// the top of a page); WheelStepsThisFrame() sums this frame's, at the pointer's position.
//
// Key names do not depend on SDL: "Left", "Right", "Up", "Down", "A".."Z", "0".."9", "Space",
// "Escape", "Return", "Tab", "Backspace", "F1".."F12", "Back" (a phone's back button; the
// backend maps its keys to these).
// Matching ignores case. A key-down for a key already held (auto-repeat) is not a new press.
// Axes: "Horizontal" = (Right or D) - (Left or A), "Vertical" = (Up or W) - (Down or S): -1, 0
// or 1, immediate (no smoothing).
//
// Pointer routing (OnBeforeUpdate, after the physics steps, before the components' OnUpdate):
// a press goes to the object whose collider is under the pointer (the topmost by OverlapPoint,
// physics_queries.h; trigger areas count as clickable), or, when none of that object's active
// components overrides OnPointerPress or OnPointerRelease, to its nearest ancestor with such a
// component (a tap on a plate lying on a table is a tap on the table). That object's active
// components get OnPointerPress; when no object up the chain has a handler, the press stays
// with the object under the pointer and nobody hears it. A press over empty space (or in a
// world without a PhysicsSystem) reaches nobody. The release calls OnPointerRelease on the
// object that got the press, wherever the pointer is then; it is skipped when that object was
// destroyed.
//
// UI first: the UI layer keeps a press away from the world in either of two ways.
//   - AddPointerClaimer(owner, claims): `claims(screenPixels)` is asked at each press, just
//     before world routing; returning true makes the press (and its release) the UI's.
//   - ClaimPointer(): claims this frame's presses; call it after this system's OnFrameBegin and
//     before its OnBeforeUpdate (a system's OnFrameBegin with a higher Order does it).
// A claimed press reaches no scene object, and neither does its release. IsPointerClaimed()
// tells game code that reads the raw pointer that the current gesture belongs to the UI (true
// from the claimed press until the frame after its release). Game code that follows the pointer
// every frame (a press dragged across a table) reads the world's pointer instead, WorldPointer*:
// the same as the raw pointer except that a gesture the UI claimed is not there at all, so a
// button, panel or HUD over the world never starts or ends anything in it. Known from this
// system's OnBeforeUpdate on, for the components' OnUpdate.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/world_system.h"

namespace platform {

class SceneObject;
class World;

class Input : public WorldSystem {
 public:
  static constexpr int kOrder = -1000;
  int Order() const override { return kOrder; }

  // Backend feed (any time; applied at the next frame).
  void FeedPointerDown(float xPixels, float yPixels);
  void FeedPointerMove(float xPixels, float yPixels);
  void FeedPointerUp(float xPixels, float yPixels);
  void FeedKeyDown(std::string_view name);
  void FeedKeyUp(std::string_view name);
  void FeedWheel(float steps);
  // Releases every held key and the pointer (the window lost focus).
  void FeedReleaseAll();

  // Pointer, as of this frame.
  bool PointerHeld() const { return pointerHeld; }
  bool PointerPressedThisFrame() const { return pointerPressed; }
  bool PointerReleasedThisFrame() const { return pointerReleased; }
  Vec2 PointerScreenPosition() const { return pointerPosition; }
  float WheelStepsThisFrame() const { return wheelSteps; }
  // Through the main camera of the world this system runs in (known from its first frame);
  // without one the pixels come back unchanged (x, y, 0).
  Vec3 PointerWorldPosition() const;
  Vec3 ScreenToWorld(Vec2 screenPixels) const;
  // The pointer as the world sees it (see the top of this file).
  bool WorldPointerHeld() const { return pointerHeld && !gestureClaimed; }
  bool WorldPointerPressedThisFrame() const { return worldPressed; }
  bool WorldPointerReleasedThisFrame() const { return worldReleased; }
  // The object that got the current press (until its release is routed), or nullptr.
  SceneObject* PressedObject() const { return pressedObject.Get(); }

  // Keys, as of this frame.
  bool KeyHeld(std::string_view name) const;
  bool KeyPressedThisFrame(std::string_view name) const;
  bool KeyReleasedThisFrame(std::string_view name) const;
  // "Horizontal" or "Vertical"; other names are a programming mistake.
  float Axis(std::string_view name) const;
  // Whether `name` is one of the key names above (ignoring case), for checking scripted input.
  static bool IsKeyName(std::string_view name);

  // UI claims (see the top of this file). An owner may add several claimers.
  using PointerClaimer = std::function<bool(Vec2 screenPixels)>;
  void AddPointerClaimer(const void* owner, PointerClaimer claims);
  void RemovePointerClaimers(const void* owner);
  void ClaimPointer() { claimThisFrame = true; }
  bool IsPointerClaimed() const { return gestureClaimed; }

  void OnFrameBegin(World& world) override;
  void OnBeforeUpdate(World& world) override;

 private:
  enum class FeedKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel };
  struct Feed {
    FeedKind Kind;
    Vec2 Position;
    std::string Key;
  };
  struct PointerTransition {
    bool Down;
    Vec2 Position;
  };
  struct Claimer {
    const void* Owner;
    PointerClaimer Claims;
  };
  void Apply(const Feed& feed);
  bool Claimed(Vec2 screenPixels);
  static std::string Normalize(std::string_view name);
  static bool Contains(const std::unordered_set<std::string>& set, std::string_view name);

  World* runningWorld = nullptr;  // the world whose frames this system runs in
  std::vector<Feed> queued;
  std::vector<PointerTransition> transitions;  // this frame's presses and releases, in order
  std::vector<Claimer> claimers;
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  bool worldPressed = false;
  bool worldReleased = false;
  Vec2 pointerPosition;
  float wheelSteps = 0.0f;
  ObjectHandle pressedObject;
  bool claimThisFrame = false;
  bool gestureClaimed = false;
  std::unordered_set<std::string> keysHeld;
  std::unordered_set<std::string> keysPressed;
  std::unordered_set<std::string> keysReleased;
};

}  // namespace platform
