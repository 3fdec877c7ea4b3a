// Test-only component types and a temporary asset root for the scene loader's tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/file_system.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/operation_binding.h"
#include "platform/scene/unique_component.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "tests/support/temp_assets.h"
#include "tests/support/test_folder.h"

namespace platform::scene_test {

using platform::test::TempAssets;

// Counts OnCreate calls of every test component, to prove a failed load ran none.
inline int createdCount = 0;

// Load-time checks run, of every checked type, to prove a check ran (or did not).
inline int checkCount = 0;

struct Wave {
  int Count = 1;
  float DelaySeconds = 0.5f;
  static void Describe(FieldList<Wave>& f) { f.Field("Count", &Wave::Count).Field("DelaySeconds", &Wave::DelaySeconds); }
  static void Check(const Wave& wave, CheckContext& c) {
    ++checkCount;
    if (wave.Count < 1) c.Fail("Count", "must be 1 or more");
  }
};

class Mover : public Component {
  PLATFORM_COMPONENT(Mover)
 public:
  float Speed = 1.5f;
  int Lives = 3;
  std::string Label = "none";
  std::vector<Vec3> Spots;
  std::vector<Wave> Waves;
  ObjectHandle Target;
  ComponentRef<Mover> Partner;
  const Template* Spawn = nullptr;

  bool created = false;
  SceneObject* targetAtCreate = nullptr;
  Mover* partnerAtCreate = nullptr;
  void OnCreate() override {
    ++createdCount;
    created = true;
    targetAtCreate = Target.Get();
    partnerAtCreate = Partner.Get();
  }

  static void Describe(FieldList<Mover>& f) {
    f.Field("Speed", &Mover::Speed)
        .Field("Lives", &Mover::Lives)
        .Field("Label", &Mover::Label)
        .Field("Spots", &Mover::Spots)
        .Field("Waves", &Mover::Waves)
        .Field("Target", &Mover::Target)
        .Field("Partner", &Mover::Partner)
        .Field("Spawn", &Mover::Spawn);
  }
};

class Panel : public Component {
  PLATFORM_COMPONENT(Panel)
 public:
  std::vector<OperationBinding> OnClick;
  OperationBinding Action;

  int presses = 0;
  int level = -1;
  std::string title;
  void Press() { ++presses; }
  void Open(int newLevel) { level = newLevel; }
  void Rename(std::string newTitle) { title = std::move(newTitle); }
  void OnCreate() override { ++createdCount; }

  static void Describe(FieldList<Panel>& f) {
    f.Field("OnClick", &Panel::OnClick)
        .Field("Action", &Panel::Action)
        .Operation("Press", &Panel::Press)
        .Operation("Open", &Panel::Open)
        .Operation("Rename", &Panel::Rename);
  }
};

// Checked at load: two spots or more, none below the floor, and an exit when it needs one.
class Queue : public Component {
  PLATFORM_COMPONENT(Queue)
 public:
  std::vector<Vec3> Spots;
  ObjectHandle Exit;
  bool NeedsExit = false;
  void OnCreate() override { ++createdCount; }

  static void Describe(FieldList<Queue>& f) {
    f.Field("Spots", &Queue::Spots).Field("Exit", &Queue::Exit).Field("NeedsExit", &Queue::NeedsExit);
  }
  static void Check(const Queue& queue, CheckContext& c) {
    ++checkCount;
    if (queue.Spots.size() < 2) c.Fail("Spots", "needs at least 2 points, has " + std::to_string(queue.Spots.size()));
    for (std::size_t i = 0; i < queue.Spots.size(); ++i)
      if (queue.Spots[i].y < 0) c.At("Spots").At(i).Fail("is below the floor");
    if (queue.NeedsExit && !queue.Exit) c.Fail("/Exit", "needed when NeedsExit is true");
  }
};

// A service object that survives scene loads; a copy made by a later load removes itself.
class Keeper : public Component, public UniqueComponent<Keeper> {
  PLATFORM_COMPONENT(Keeper)
 public:
  void OnCreate() override {
    ++createdCount;
    ClaimUnique();
  }
};

// Raw references, which may only point into the holder's own subtree.
class Rig : public Component {
  PLATFORM_COMPONENT(Rig)
 public:
  SceneObject* Part = nullptr;
  Mover* Motor = nullptr;

  static void Describe(FieldList<Rig>& f) { f.Field("Part", &Rig::Part).Field("Motor", &Rig::Motor); }
};

inline void RegisterTestComponents() {
  auto& registry = ComponentRegistry::Shared();
  registry.Register<Mover>();
  registry.Register<Panel>();
  registry.Register<Keeper>();
  registry.Register<Queue>();
  registry.Register<Rig>();
}

// A world with the test types registered and a temporary asset root.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestComponents();
    createdCount = 0;
    checkCount = 0;
  }

  // The message of the SceneLoadError that `load` throws, or "" when it throws none.
  template <class F>
  static std::string ErrorOf(F&& load) {
    try {
      load();
    } catch (const SceneLoadError& error) {
      return error.what();
    }
    return {};
  }

  TempAssets assets;
  World world;
};

}  // namespace platform::scene_test
