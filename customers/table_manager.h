// The tables seated in the current wave, in seating order, and the one selection marker shown
// over the table under a dragged customer. The order display lays the wave's bubbles out from
// TableList, and the game manager asks through it whether the wave's tables are all clean again.
//
// One per world, TableManager::Of(world), made with the first game scene and kept across scene
// loads (with its marker, which is a child of its object); it is the game manager's
// TableCleanStatus while it lives. The list holds checked references: tables die with their
// scene, and a new game empties it (QueueManager::RestartGame).
//
// Load-time check: the marker (TableIndicator) is set.
#pragma once

#include <vector>

#include "game_state/manager_links.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/unique_component.h"

namespace platform {
class CheckContext;
class SceneObject;
}  // namespace platform

namespace eatery {

class QueueManager;
class TableBehavior;

class TableManager final : public platform::Component,
                           public platform::UniqueComponent<TableManager>,
                           public TableCleanStatus {
  PLATFORM_COMPONENT(TableManager)
 public:
  using Needs = platform::Needs<QueueManager>;

  // Kept for the scene; nothing reads them.
  platform::ComponentRef<TableBehavior> SelectedTable;
  bool IsSeatAvailable = false;

  std::vector<platform::ComponentRef<TableBehavior>> TableList;
  platform::ObjectHandle TableIndicator;  // the marker may sit anywhere in the scene

  static void Describe(platform::FieldList<TableManager>& f);
  static void Check(const TableManager& tables, platform::CheckContext& context);

  void OnCreate() override;

  // A seating: the table joins the list, then the queue counts it.
  void SetActiveTable(TableBehavior& tb);
  void ShowSelectIndicator(const TableBehavior& tb);
  void HideSelectIndicator();
  bool GetAllTableCleanStatus() override;

 private:
};

}  // namespace eatery
