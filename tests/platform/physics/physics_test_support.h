// A world with a PhysicsSystem, stepped one fixed physics step at a time, and a component that
// writes every trigger and contact report into a journal ("Table enter Box").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform::testing {

using Lines = std::vector<std::string>;

class Reporter : public Component {
  PLATFORM_COMPONENT(Reporter)
 public:
  Lines* Journal = nullptr;
  bool WithTag = false;
  void OnTriggerEnter(SceneObject& other) override { Note("enter", other); }
  void OnTriggerStay(SceneObject& other) override { Note("stay", other); }
  void OnTriggerExit(SceneObject& other) override { Note("exit", other); }
  void OnContact(SceneObject& other) override { Note("contact", other); }
  void OnContactStay(SceneObject& other) override { Note("contact-stay", other); }
  void OnContactExit(SceneObject& other) override { Note("contact-exit", other); }

 private:
  void Note(const char* what, SceneObject& other) {
    if (Journal) Journal->push_back(Object().Name + " " + what + " " + (WithTag ? other.Tag : other.Name));
  }
};

class PhysicsWorld {
 public:
  PhysicsWorld() : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {}

  // One frame that runs exactly `steps` fixed physics steps (the world runs at most 8 a frame).
  void Step(int steps = 1) { world.Step(static_cast<double>(world.Clock().FixedDeltaTime) * steps); }
  // `frames` frames of one physics step each.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  SceneObject& Box(const std::string& name, Vec3 position, Vec2 size, bool trigger = false,
                   std::optional<BodyType> body = std::nullopt) {
    SceneObject& object = world.CreateObject(name);
    object.LocalPosition = position;
    if (body) {
      auto& b = object.AddComponent<Body>();
      b.Type = *body;
      b.GravityScale = 0.0f;
    }
    auto& collider = object.AddComponent<BoxCollider>();
    collider.Size = size;
    collider.IsTrigger = trigger;
    auto& reporter = object.AddComponent<Reporter>();
    reporter.Journal = &journal;
    return object;
  }

  Lines Take() { return std::exchange(journal, {}); }

  World world;
  PhysicsSystem& physics;
  Lines journal;
};

}  // namespace platform::testing
