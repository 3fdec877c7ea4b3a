// The game scene with its HUD, driven from the home screen by pointer input on objects, on the
// stepped clock: a wave seated, its countdown, the HUD's buttons and windows.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/sound_manager.h"
#include "screens/ui_controller.h"
#include "tests/waitress/waitress_scene_fixture.h"

namespace eatery::test {

class UIControllerFixture : public WaitressSceneFixture {
 protected:
  using GamePhase = GameManager::GamePhase;

  static constexpr const char* kPauseButton = "Canvas/TopRightHUD/PauseButton";
  static constexpr const char* kHintButton = "Canvas/TopRightHUD/HintButton";
  static constexpr const char* kMuteButton = "Canvas/TopRightHUD/MuteButton";
  static constexpr const char* kResumeButton = "Canvas/PauseWindow/UnPauseButton";

  UIController& Hud() { return *World().FindByPath("Canvas")->GetComponent<UIController>(); }
  SoundManager& Sound() { return *SoundManager::Instance; }

  std::string TextOf(const std::string& path) {
    platform::SceneObject* object = World().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<platform::UIText>()->Text : "";
  }
  std::string Countdown() { return Hud().MemorizeTimer->Text; }
  bool Active(const std::string& path) {
    platform::SceneObject* object = World().FindByPath(path);
    return object && object->ActiveInHierarchy();
  }
  float ScaleOf(const std::string& path) { return World().FindByPath(path)->LocalScale.x; }
  int LivesShown() {
    int n = 0;
    for (const platform::UIImage* icon : Hud().LifeIcons) n += icon->Enabled ? 1 : 0;
    return n;
  }
  float TimeScale() { return World().Clock().TimeScale; }

  // The first wave of one-dish customers, as many as `tables`, seated on them: the countdown runs.
  void SeatFirstWave(std::vector<int> tables, int mode = 0, bool memorize = true) {
    SetOneDishWaves(static_cast<int>(tables.size()));
    StartGame(mode);
    SeatQueue(tables, memorize);
  }
  // Every wave of both modes: `customers` customers of one dish each.
  void SetOneDishWaves(int customers) {
    WaveInfo wave;
    wave.CustomerNumber.assign(static_cast<std::size_t>(customers), CustomerOrder{1});
    WaveManager::Instance->WaveDetail = {wave};
    WaveManager::Instance->NormalModeRepeatIndex = 0;
    WaveManager::Instance->ExtremeModeStartIndex = 0;
  }
  // The wave now queueing, seated on `tables`; ends in the memorize phase (unless it is skipped).
  void SeatQueue(const std::vector<int>& tables, bool memorize = true) {
    ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Seating && Queue().IsQueueReady(); }));
    std::vector<std::string> customers;
    for (const auto& ref : Queue().QueueList)
      if (const CustomerBehavior* c = ref.Get()) customers.push_back(c->Object().Name);
    ASSERT_EQ(customers.size(), tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) Drag(customers[i], TablePath(tables[i]));
    if (memorize) {
      ASSERT_EQ(Phase(), GamePhase::Memorize);
    }
  }
  // Steps until the countdown shows `number`.
  void UntilCountdownShows(int number) {
    ASSERT_TRUE(RunUntil([&] { return Countdown() == std::to_string(number); }, 15.0)) << "never showed " << number;
  }
};

}  // namespace eatery::test
