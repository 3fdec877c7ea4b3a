// The one owner of the current wave's customers. It creates them at the spawn spot at the start of
// every wave, walks them one at a time through the entrance (door and temperature scan, hand
// washing, a numbered queue spot), opens the queue for seating, counts seatings, hands the
// seated tables to the order display when the wave is seated, and starts the next wave when the
// first customer of a seated wave walks out.
//
// One per world, QueueManager::Of(world), made with the first game scene and kept across scene
// loads; a later copy destroys its own object. Each customer's template is a uniform draw from
// the templates its wave has not used yet (all of them again once each has been used), so no
// two customers of a wave look alike while there are looks to spare. It is the game manager's QueueControl while it
// lives. A new game (RestartGame) forgets everything of the previous scene: the queue list, the
// dragged customer and the table manager's list of seated tables.
//
// Walks are straight and linear, timed by GetDuration (distance / (2 x modifier)): 8 to the door,
// 6 to the basin, 12 to the queue spot, all measured from the spawn position. The queue walk
// starts 4.5 s into the entrance, so the scene must place the spots so that the door walk, the
// 1.5 s scan stop and the basin walk end before that (checked at load).
//
// Load-time checks: at least one customer template, each carrying a CustomerBehavior; as many
// queue spots as the largest wave of the wave table has customers; two points on each exit path.
#pragma once

#include <cstdint>
#include <vector>

#include "customers/queue_events.h"
#include "game_state/manager_links.h"
#include "platform/core/vec.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/unique_component.h"
#include "platform/scene/template.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class CustomerBehavior;
class GameManager;
class SoundManager;
class TableBehavior;
class TableManager;
class WaveManager;

class QueueManager final : public platform::Component,
                           public platform::UniqueComponent<QueueManager>,
                           public QueueControl {
  PLATFORM_COMPONENT(QueueManager)
 public:
  using Needs = platform::Needs<TableManager, GameManager, WaveManager, SoundManager>;

  // Where every customer of a wave is created; the right-hand spot is kept for the scene only.
  platform::Vec3 SpawnSpotLeft;
  platform::Vec3 SpawnSpotRight;
  // The door, where a customer stops for the temperature scan.
  platform::Vec3 EntranceSpot;
  platform::Vec3 HandSanitizerSpot;
  // Point i is where customer i of the wave (in creation order) waits.
  std::vector<platform::Vec3> QueueSpot;
  // Exit paths (first point, last point): ExitLeftSpot for a customer seated facing right,
  // ExitRightSpot for one facing left.
  std::vector<platform::Vec3> ExitLeftSpot;
  std::vector<platform::Vec3> ExitRightSpot;
  std::vector<const platform::Template*> CustomerPrefabs;

  // Run-time state.
  std::vector<platform::ComponentRef<CustomerBehavior>> QueueList;
  std::int32_t CustomerCount = 0;
  bool CanBeDragged = false;  // kept for the scene; nothing reads it
  std::int32_t MaxCustomerNumber = 0;
  std::int32_t SeatedCustomer = 0;
  platform::ComponentRef<CustomerBehavior> SelectedCustomer;
  bool CustomerWaiting = false;
  bool IsWaitressReady = false;

  static inline QueueEvent& OnScanTemperature = QueueEvents::OnScanTemperature;
  static inline QueueEvent& OnQueueReady = QueueEvents::OnQueueReady;

  static void Describe(platform::FieldList<QueueManager>& f);
  static void Check(const QueueManager& queue, platform::CheckContext& context);

  void OnCreate() override;
  void OnStart() override;

  // A new game: counters back to 0, the old scene's customers and tables forgotten; then the
  // first wave, or the first-run tutorial when it was never completed.
  void RestartGame() override;
  void SpawnCustomer() override;
  // From every leaving customer at the first point of its exit: the next wave, unless one is
  // already on its way.
  void RespawnCustomer();
  void EntranceSequence(CustomerBehavior& cb, std::int32_t queueSpot);
  static float GetDuration(platform::Vec3 a, platform::Vec3 b, float modifier);
  void SetQueueActive();
  bool IsQueueReady() const;
  // From the table manager once per seating, after the table joined its list.
  void CountSeatedCustomer();

  void Walk(CustomerBehavior& cb, bool flip);
  void WashHand(CustomerBehavior& cb);
  void Stand(CustomerBehavior& cb);

 private:
  bool orderDisplayMissReported = false;
};

}  // namespace eatery
