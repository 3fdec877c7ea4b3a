/*
 * Keeps the record of the wave's seated tables and moves the one selection marker. A seating is
 * appended to TableList and then passed to the queue manager. Each cleaning asks
 * GetAllTableCleanStatus, whose yes also empties the list for the next wave.
 */
#include "customers/table_manager.h"

#include "customers/queue_manager.h"
#include "customers/table_behavior.h"
#include "platform/scene/world.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"

namespace eatery {
namespace {

// The marker floats this far above the table's centre.
constexpr float kIndicatorHeight = 3.0f;

}  // namespace

void TableManager::Describe(platform::FieldList<TableManager>& f) {
  f.Field("IsSeatAvailable", &TableManager::IsSeatAvailable).Field("TableIndicator", &TableManager::TableIndicator);
}

void TableManager::Check(const TableManager& tables, platform::CheckContext& context) {
  if (!tables.TableIndicator) context.Fail("TableIndicator", "needs the selection marker object");
}

void TableManager::OnCreate() {
  // A copy that fails the claim must stop here, or it would replace the first one as the world's
  // TableCleanStatus.
  if (!ClaimUnique()) return;
  GetWorld().SetService<TableCleanStatus>(*this, Object());
}

void TableManager::SetActiveTable(TableBehavior& tb) {
  TableList.emplace_back(&tb);
  Needed<QueueManager>().CountSeatedCustomer();
}

void TableManager::ShowSelectIndicator(const TableBehavior& tb) {
  platform::SceneObject* marker = TableIndicator.Get();
  if (!marker) return;
  marker->SetActive(true);
  const platform::Vec3 at = tb.Object().WorldPosition();
  marker->SetWorldPosition({at.x, at.y + kIndicatorHeight, at.z});
}

void TableManager::HideSelectIndicator() {
  if (platform::SceneObject* marker = TableIndicator.Get()) marker->SetActive(false);
}

bool TableManager::GetAllTableCleanStatus() {
  std::size_t clean = 0;
  for (const auto& ref : TableList)
    if (const TableBehavior* table = ref.Get(); table && table->IsCleaned && !table->IsOccupied) ++clean;
  // With three tables listed and two clean, 2 < 3 answers false and keeps the list. A reference
  // whose table has gone does not count as clean, and an empty list answers true. Since a yes
  // clears the list, asking is not a mere read.
  if (clean < TableList.size()) return false;
  TableList.clear();
  return true;
}

}  // namespace eatery
