/*
 * Runs the waves of customers from the spawn spot to the queue. RestartGame clears the counters
 * and lists and, if the first tutorial's status is set, calls SpawnCustomer, which creates a whole
 * wave and sends its first customer off. Each EntranceSequence starts the next on completion, and
 * the last calls SetQueueActive to unlock dragging and perhaps open seating. CountSeatedCustomer
 * closes the wave when everyone sits. CustomerWaiting is true from the spawn until then and turns
 * RespawnCustomer, called by leaving customers, into a no-op.
 */
#include "customers/queue_manager.h"

#include <algorithm>
#include <string>

#include "customers/customer_behavior.h"
#include "customers/order_display_link.h"
#include "customers/table_manager.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/scene/check_context.h"
#include "platform/tween/tweens.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

// Walking speed modifiers of the three entrance moves (speed = 2 x modifier units a second).
constexpr float kDoorModifier = 8.0f;
constexpr float kBasinModifier = 6.0f;
constexpr float kQueueModifier = 12.0f;
constexpr float kScanStopSeconds = 1.5f;
// Counted from the start of a customer's sequence, not from the end of the basin walk; the time
// left between the two is spent washing hands.
constexpr float kQueueWalkStartSeconds = 4.5f;

std::int32_t LargestWave(const WaveManager& waves) {
  std::size_t largest = 0;
  for (const WaveInfo& wave : waves.WaveDetail) largest = std::max(largest, wave.CustomerNumber.size());
  return static_cast<std::int32_t>(largest);
}

}  // namespace

void QueueManager::Describe(platform::FieldList<QueueManager>& f) {
  f.Field("SpawnSpotLeft", &QueueManager::SpawnSpotLeft)
      .Field("SpawnSpotRight", &QueueManager::SpawnSpotRight)
      .Field("EntranceSpot", &QueueManager::EntranceSpot)
      .Field("HandSanitizerSpot", &QueueManager::HandSanitizerSpot)
      .Field("QueueSpot", &QueueManager::QueueSpot)
      .Field("ExitLeftSpot", &QueueManager::ExitLeftSpot)
      .Field("ExitRightSpot", &QueueManager::ExitRightSpot)
      .Field("CustomerPrefabs", &QueueManager::CustomerPrefabs)
      .Field("CustomerCount", &QueueManager::CustomerCount)
      .Field("CanBeDragged", &QueueManager::CanBeDragged)
      .Field("MaxCustomerNumber", &QueueManager::MaxCustomerNumber)
      .Field("SeatedCustomer", &QueueManager::SeatedCustomer)
      .Field("CustomerWaiting", &QueueManager::CustomerWaiting)
      .Field("IsWaitressReady", &QueueManager::IsWaitressReady);
}

void QueueManager::Check(const QueueManager& queue, platform::CheckContext& context) {
  if (queue.CustomerPrefabs.empty()) context.Fail("CustomerPrefabs", "needs at least one customer template");
  for (std::size_t i = 0; i < queue.CustomerPrefabs.size(); ++i) {
    const platform::Template* prefab = queue.CustomerPrefabs[i];
    if (!prefab) {
      context.At("CustomerPrefabs").At(i).Fail("is empty");
    } else if (!prefab->HasRootComponent("CustomerBehavior")) {
      context.At("CustomerPrefabs").At(i).Fail("template \"" + prefab->Path() + "\" has no CustomerBehavior on its root");
    }
  }
  for (const char* path : {"ExitLeftSpot", "ExitRightSpot"}) {
    const auto& spots = std::string_view(path) == "ExitLeftSpot" ? queue.ExitLeftSpot : queue.ExitRightSpot;
    if (spots.size() != 2)
      context.Fail(path, "needs exactly two points (first, last), has " + std::to_string(spots.size()));
  }
  if (queue.QueueSpot.empty()) context.Fail("QueueSpot", "needs at least one point");
  // The wave table comes with the home scene, loaded before this one (absent when a tool loads
  // the game scene alone: then the check waits for the first wave).
  if (const WaveManager* waves = WaveManager::Of(queue.GetWorld())) {
    const std::int32_t largest = LargestWave(*waves);
    if (static_cast<std::int32_t>(queue.QueueSpot.size()) < largest)
      context.Fail("QueueSpot", "needs a point for each customer of the largest wave (" + std::to_string(largest) +
                                    "), has " + std::to_string(queue.QueueSpot.size()));
  }
  // The queue walk starts at a fixed time: the earlier moves must be over by then.
  const float doorWalk = GetDuration(queue.SpawnSpotLeft, queue.EntranceSpot, kDoorModifier);
  // Both walks are measured from the spawn spot because EntranceSequence measures them from there
  // too. With the entrance 16 units away and the basin 24, the sum is 1 + 1.5 + 2 = 4.5 s, which
  // already fails: the basin walk must end strictly earlier.
  const float basinWalk = GetDuration(queue.SpawnSpotLeft, queue.HandSanitizerSpot, kBasinModifier);
  if (doorWalk + kScanStopSeconds + basinWalk >= kQueueWalkStartSeconds)
    context.Fail("HandSanitizerSpot", "the door walk, the scan stop and the basin walk take " +
                                          std::to_string(doorWalk + kScanStopSeconds + basinWalk) +
                                          " s; they must end before the queue walk starts at 4.5 s");
}

void QueueManager::OnCreate() {
  if (!ClaimUnique()) return;
  GetWorld().SetService<QueueControl>(*this, Object());
}

void QueueManager::OnStart() {
  if (IsUnique()) RestartGame();
}

void QueueManager::RestartGame() {
  CustomerCount = 0;
  SeatedCustomer = 0;
  SelectedCustomer.Reset();
  IsWaitressReady = false;
  // Nothing of a previous scene's wave is kept: its customers and tables are gone or going.
  QueueList.clear();
  CustomerWaiting = false;
  // Emptied before any customer spawns, because CountSeatedCustomer hands this list to ShowOrder
  // and tables left from an earlier scene would be passed along.
  Needed<TableManager>().TableList.clear();
  // The new scene's tray starts empty: so does the record of what waits on it.
  if (OrderDisplay* orders = Linked<OrderDisplay>(GetWorld(), "order display", orderDisplayMissReported)) orders->RestartGame();

  GameManager& game = Needed<GameManager>();
  if (game.GetFirstTutorialStatus())
    SpawnCustomer();
  else
    game.LaunchFirstTutorial();
}

void QueueManager::SpawnCustomer() {
  // Raised before anything else, so customers of the last wave who are still walking out cannot
  // start another one through RespawnCustomer.
  CustomerWaiting = true;
  MaxCustomerNumber = Needed<WaveManager>().GetWaveCustomerNumber();
  QueueList.clear();
  if (MaxCustomerNumber <= 0 || CustomerPrefabs.empty()) {
    // The wave table is checked at load; this is a wave read outside it. No entrance to start.
    platform::Log::Error("QueueManager: the current wave has no customer; no entrance is started");
    return;
  }
  platform::Random& random = GetWorld().RandomSource();
  // A wave's customers look different from one another while there are looks to spare: each is
  // drawn uniformly (one draw, as before) from the templates this wave has not used yet, and all
  // are offered again once every one has been used.
  std::vector<const platform::Template*> unused;
  // With three templates and five customers, the first three all differ, the list is refilled, and
  // the last two differ from each other, though the fourth may repeat the third.
  for (std::int32_t i = 0; i < MaxCustomerNumber; ++i) {
    ++CustomerCount;
    if (unused.empty()) unused.assign(CustomerPrefabs.begin(), CustomerPrefabs.end());
    const int pick = random.Range(0, static_cast<int>(unused.size()));
    const platform::Template* prefab = unused[static_cast<std::size_t>(pick)];
    unused.erase(unused.begin() + pick);
    platform::SceneObject& copy = platform::Instantiate(GetWorld(), *prefab, SpawnSpotLeft, 0.0f);
    copy.Name = "Customer-" + std::to_string(CustomerCount);
    QueueList.emplace_back(copy.GetComponent<CustomerBehavior>());
  }
  // The rest of the wave waits at the spawn spot until the sequence before theirs completes. The
  // list cannot be empty here, as MaxCustomerNumber is at least 1.
  if (CustomerBehavior* first = QueueList.front().Get()) EntranceSequence(*first, 0);
}

void QueueManager::RespawnCustomer() {
  if (CustomerWaiting) return;
  SeatedCustomer = 0;
  SelectedCustomer.Reset();
  // SetNextWave has to come before SpawnCustomer, which reads the size of the current wave.
  // SeatedCustomer is back at 0 so that CountSeatedCustomer can reach the new size.
  Needed<WaveManager>().SetNextWave();
  SpawnCustomer();
}

float QueueManager::GetDuration(platform::Vec3 a, platform::Vec3 b, float modifier) {
  return platform::Vec3::Distance(a, b) / (2.0f * modifier);
}

// Schedules one customer's three walks on a common timeline. With the entrance 16 units from the
// start, the basin 18 and the queue point 24, the door walk ends at 1 s, the basin walk runs from
// 2.5 to 4 s and the queue walk from 4.5 to 5.5 s, when the next customer sets off.
void QueueManager::EntranceSequence(CustomerBehavior& cb, std::int32_t queueSpot) {
  if (queueSpot < 0 || queueSpot >= static_cast<std::int32_t>(QueueSpot.size())) {
    platform::Log::Error("QueueManager: no queue spot " + std::to_string(queueSpot) + " for " + cb.Object().Name);
    return;
  }
  platform::SceneObject& customer = cb.Object();
  const platform::Vec3 from = customer.WorldPosition();
  const platform::Vec3 queuePoint = QueueSpot[static_cast<std::size_t>(queueSpot)];
  // All three use the starting point, so the real pace of the second and third walk depends on
  // where the one before it ended.
  const float d1 = GetDuration(from, EntranceSpot, kDoorModifier);
  const float d2 = GetDuration(from, HandSanitizerSpot, kBasinModifier);
  const float d3 = GetDuration(from, queuePoint, kQueueModifier);

  // Bound to this manager and to the customer: whichever goes first ends it, callbacks unrun.
  auto&& tweens = platform::Tweens::Of(*this);
  platform::ComponentRef<CustomerBehavior> who(&cb);
  auto toDoor = tweens.MoveTo(customer, EntranceSpot, d1)
                    .SetEase(platform::Ease::Linear)
                    .OnUpdate([this, who] {
                      if (CustomerBehavior* c = who.Get()) Walk(*c, true);
                    })
                    .OnComplete([this, who] {
                      if (CustomerBehavior* c = who.Get()) Stand(*c);
                      OnScanTemperature.Raise(GetWorld());
                    });
  auto toBasin = tweens.MoveTo(customer, HandSanitizerSpot, d2)
                     .SetEase(platform::Ease::Linear)
                     .OnUpdate([this, who] {
                       if (CustomerBehavior* c = who.Get()) {
                         Walk(*c, true);
                         // Written on each update and taken back to 0 by PlayWashHand on arrival,
                         // so the raised order lasts just for this walk.
                         if (c->CustomerRenderer) c->CustomerRenderer->SortingOrder = 1;
                       }
                     })
                     .OnComplete([this, who] {
                       if (CustomerBehavior* c = who.Get()) WashHand(*c);
                       Needed<SoundManager>().PlayWastafel();
                     });
  auto toQueue = tweens.MoveTo(customer, queuePoint, d3)
                     .SetEase(platform::Ease::Linear)
                     .OnUpdate([this, who] {
                       if (CustomerBehavior* c = who.Get()) Walk(*c, false);
                     })
                     .OnComplete([this, who] {
                       if (CustomerBehavior* c = who.Get()) Stand(*c);
                     });
  tweens.NewSequence()
      .Insert(0.0f, toDoor)
      .Insert(d1 + kScanStopSeconds, toBasin)
      .Insert(kQueueWalkStartSeconds, toQueue)
      .OnComplete([this, who, queueSpot, queuePoint] {
        CustomerBehavior* c = who.Get();
        if (!c) return;
        // Replaces the spawn spot that the customer's OnStart stored; from now on a drag without a
        // seat ends here.
        c->QueuePosition = queuePoint;
        // Spots count from 0: in a wave of three, spot 2 is the last and activates the queue
        // instead of starting another entrance.
        if (queueSpot >= MaxCustomerNumber - 1) {
          SetQueueActive();
          return;
        }
        const auto next = static_cast<std::size_t>(queueSpot + 1);
        if (next < QueueList.size())
          if (CustomerBehavior* following = QueueList[next].Get()) EntranceSequence(*following, queueSpot + 1);
      });
}

void QueueManager::SetQueueActive() {
  for (auto& customer : QueueList)
    if (CustomerBehavior* c = customer.Get()) c->CanBeDragged = true;
  GameManager& game = Needed<GameManager>();
  // Outside the FirstRun phase, seating opens here only if the waitress is already ready.
  // Otherwise the customers carry the drag flag, but OnPointerPress refuses them until the phase
  // is Seating.
  if (game.CurrentGamePhase == GameManager::GamePhase::FirstRun || IsWaitressReady) {
    game.OpenSeating();
    OnQueueReady.Raise(GetWorld());
  }
}

bool QueueManager::IsQueueReady() const {
  // An empty list counts as ready. A customer that is gone or already seated does not add to the
  // count, as OnSeated clears CanBeDragged, so the answer turns false once the first one sits.
  std::size_t ready = 0;
  for (const auto& customer : QueueList)
    if (const CustomerBehavior* c = customer.Get(); c && c->CanBeDragged) ++ready;
  return ready >= QueueList.size();
}

void QueueManager::CountSeatedCustomer() {
  // Cleared with each seated customer, so the next wave's SetQueueActive needs it set afresh
  // unless the phase is FirstRun.
  IsWaitressReady = false;
  ++SeatedCustomer;
  // Equality lets the steps below run once a wave: with three customers the first two calls stop
  // here and the third opens the orders.
  if (SeatedCustomer != MaxCustomerNumber) return;
  if (OrderDisplay* orders = Linked<OrderDisplay>(GetWorld(), "order display", orderDisplayMissReported)) {
    orders->ShowOrder(Needed<TableManager>().TableList);
  }
  GameManager& game = Needed<GameManager>();
  game.BeginMemorizing();
  game.SetCurrentServedCustomer(SeatedCustomer);
  CustomerWaiting = false;
}

// The flag mirrors the right-facing art: true on the walks to the door and the basin, false on the
// walk to the queue.
void QueueManager::Walk(CustomerBehavior& cb, bool flip) { cb.PlayWalk(flip); }
void QueueManager::WashHand(CustomerBehavior& cb) { cb.PlayWashHand(); }
void QueueManager::Stand(CustomerBehavior& cb) { cb.PlayStand(); }

}  // namespace eatery
