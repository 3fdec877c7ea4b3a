#include "platform/scene/activation_calls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

// A shown object rings "Shown" (Press) and a hidden one "Hidden" (Open with the level 7); the
// file may load it inactive, or under a parent that is.
class ActivationCallsTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    ComponentRegistry::Shared().Register<ActivationCalls>();
  }

  void Load(bool bubbleActive, bool parentActive = true) { Load(world, bubbleActive, parentActive); }
  void Load(World& into, bool bubbleActive, bool parentActive) {
    assets.Write("scenes/talk.json", std::string(R"({"objects": [
      {"name": "Log", "Panel": {}},
      {"name": "Gardener", "active": )") + (parentActive ? "true" : "false") + R"(, "children": [
        {"name": "Bubble", "active": )" + (bubbleActive ? "true" : "false") + R"(, "ActivationCalls": {
          "OnActivate": [{"target": "Log", "component": "Panel", "operation": "Press"}],
          "OnDeactivate": [{"target": "Log", "component": "Panel", "operation": "Open", "argument": 7}]}}]}
    ]})");
    LoadSceneFile(into, "scenes/talk.json");
    log = into.FindByPath("Log")->GetComponent<Panel>();
    gardener = into.FindByPath("Gardener");
    bubble = into.FindByPath("Gardener/Bubble");
  }

  Panel* log = nullptr;
  SceneObject* gardener = nullptr;
  SceneObject* bubble = nullptr;
};

TEST_F(ActivationCallsTest, EveryShowAndHideAfterCreationRunsItsCalls) {
  Load(/*bubbleActive=*/true);
  world.Step(1.0 / 60);
  EXPECT_EQ(log->presses, 0);  // being created active is not a change
  EXPECT_EQ(log->level, -1);

  for (int round = 1; round <= 3; ++round) {
    bubble->SetActive(false);
    EXPECT_EQ(log->level, 7) << round;
    log->level = -1;
    bubble->SetActive(true);
    EXPECT_EQ(log->presses, round);  // at once, not at the end of the frame
  }
  bubble->SetActive(true);  // already shown: no change, no call
  EXPECT_EQ(log->presses, 3);

  // Hiding and showing the parent changes the bubble's activity in the hierarchy too.
  gardener->SetActive(false);
  EXPECT_EQ(log->level, 7);
  gardener->SetActive(true);
  EXPECT_EQ(log->presses, 4);
}

TEST_F(ActivationCallsTest, AnObjectLoadedHiddenIsCreatedByItsFirstShowWhichRunsNoCalls) {
  // Its first activation is its creation (component.h): only later shows run the calls.
  for (const bool parentHidden : {false, true}) {
    SCOPED_TRACE(parentHidden ? "under a hidden parent" : "hidden itself");
    World scene;
    Load(scene, /*bubbleActive=*/parentHidden, /*parentActive=*/!parentHidden);
    scene.Step(1.0 / 60);
    (parentHidden ? gardener : bubble)->SetActive(true);
    EXPECT_EQ(log->presses, 0);
    (parentHidden ? gardener : bubble)->SetActive(false);
    EXPECT_EQ(log->level, 7);
    (parentHidden ? gardener : bubble)->SetActive(true);
    EXPECT_EQ(log->presses, 1);
  }
}

TEST_F(ActivationCallsTest, DestroyingAShownObjectRunsNoHideCalls) {
  Load(/*bubbleActive=*/true);
  world.Step(1.0 / 60);
  world.Destroy(*gardener);
  world.Step(1.0 / 60);  // the object goes (and is disabled) at the end of the frame
  EXPECT_EQ(log->level, -1);
  EXPECT_EQ(log->presses, 0);
}

}  // namespace
}  // namespace platform::scene_test
