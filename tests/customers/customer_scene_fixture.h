// The game scene with its queue, customers and tables, driven from the home screen as a player
// drives it. Waves are set on the wave table before the game starts.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "customers/customer_behavior.h"
#include "customers/queue_manager.h"
#include "customers/table_behavior.h"
#include "customers/table_manager.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "platform/scene/camera.h"
#include "tests/support/game_scene_fixture.h"

namespace eatery::test {

class CustomerSceneFixture : public GameSceneFixture {
 protected:
  // One entry per wave: its number of customers (each ordering one dish).
  void SetWaves(std::initializer_list<int> customers) {
    WaveManager* waves = WaveManager::Of(World());
    ASSERT_NE(waves, nullptr);
    waves->WaveDetail.clear();
    for (int n : customers) {
      WaveInfo wave;
      wave.CustomerNumber.resize(static_cast<std::size_t>(n));
      waves->WaveDetail.push_back(wave);
    }
    waves->NormalModeRepeatIndex = static_cast<std::int32_t>(customers.size()) - 1;
  }

  QueueManager& Queue() { return *QueueManager::Of(World()); }
  GameManager& Game() { return *GameManager::Of(World()); }
  GameManager::GamePhase Phase() { return Game().CurrentGamePhase; }

  CustomerBehavior* Customer(int number) {
    platform::SceneObject* object = World().FindByPath("Customer-" + std::to_string(number));
    return object ? object->GetComponent<CustomerBehavior>() : nullptr;
  }
  TableBehavior& Table(int number) {
    platform::SceneObject* object = World().FindByPath("Tables/Table-" + std::to_string(number));
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<TableBehavior>();
  }
  std::string TablePath(int number) { return "Tables/Table-" + std::to_string(number); }
  std::string CustomerPath(int number) { return "Customer-" + std::to_string(number); }
  platform::SceneObject* Indicator() { return World().FindByPath("TableManager/TableIndicator"); }

  platform::Vec2 ScreenOf(platform::Vec3 world) { return platform::Camera::Main(World())->WorldToScreen(world); }

  // Until the wave's queue is open (or at least its last customer stands).
  bool WaitForQueue(double limitSeconds = 60.0) {
    return RunUntil([this] { return Queue().MaxCustomerNumber > 0 && Queue().IsQueueReady() && !Queue().QueueList.empty(); },
                    limitSeconds);
  }
  // Drags each listed customer onto its table, in order.
  void Seat(std::initializer_list<std::pair<int, int>> customerToTable) {
    for (auto [customer, table] : customerToTable) Drag(CustomerPath(customer), TablePath(table));
  }
  static bool Near(platform::Vec3 a, platform::Vec3 b, float within = 0.01f) {
    return platform::Vec3::Distance(a, b) <= within;
  }
};

}  // namespace eatery::test
