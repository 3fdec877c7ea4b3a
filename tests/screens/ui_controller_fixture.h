// The game scene with its HUD, driven from the home screen by pointer input on objects, on the
// stepped clock: a wave seated, its countdown, the HUD's buttons and windows.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "orders/food_behavior.h"
#include "orders/sambal_behavior.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/sound/sound_manager.h"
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
  SoundManager& Sound() { return *SoundManager::Of(World()); }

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
    WaveManager::Of(World())->WaveDetail = {wave};
    WaveManager::Of(World())->NormalModeRepeatIndex = 0;
    WaveManager::Of(World())->ExtremeModeStartIndex = 0;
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
  // The program as Launch starts it, with the game services' sign-in answering as asked.
  void LaunchSigningIn(platform::SignInMode signIn) {
    signInMode = signIn;
    Launch();
  }

  // A dish on the counter that the order on `table` does not want.
  int WrongDishFor(int table) {
    const std::vector<int> wanted = Dishes(*Bubble(table));
    for (platform::SceneObject* item : World().FindByPath("Counter")->Children())
      if (const auto* plate = item->GetComponent<FoodBehavior>();
          plate && plate->FoodId() >= 0 && item->Name != "ComboPlate" &&
          std::find(wanted.begin(), wanted.end(), plate->FoodId()) == wanted.end())
        return plate->FoodId();
    ADD_FAILURE() << "every counter dish is wanted";
    return -1;
  }
  // The waitress carries `foodId` from the counter to `table`, and the order judges it.
  void Send(int foodId, int table) {
    ASSERT_TRUE(RunUntil([this] { return HerPhase() == WaitressPhase::Ready; }));
    const int lives = Game().CurrentLife;
    const int score = Game().CurrentScore;
    Build(foodId);
    ASSERT_EQ(Orders().CurrentDeliveryFoodId(), foodId);
    ASSERT_TRUE(RunUntil([this] { return !Waitress().IsDelivering; }));
    Tap(TablePath(table));
    ASSERT_TRUE(RunUntil([&] {
      return Game().CurrentLife != lives || Game().CurrentScore != score;
    }, 10.0));
  }

  // Steps until the countdown shows `number`.
  void UntilCountdownShows(int number) {
    ASSERT_TRUE(RunUntil([&] { return Countdown() == std::to_string(number); }, 15.0)) << "never showed " << number;
  }
};

}  // namespace eatery::test
