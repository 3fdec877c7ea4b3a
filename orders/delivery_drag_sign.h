// While the player drags from the counter towards a table with a dish waiting on the tray, a copy
// of the dish follows the finger and the table under it that holds a customer is marked (the
// table manager's marker bounces over it), so the player sees what will be carried where. It
// only draws: the delivery itself stays the bubbles' and the waitress's.
//
// Shown from the frame the pointer, held in the Guess or Hint phase outside the UI, is more than
// kStartUnits from where it was pressed or over a seated table; gone on the release. A scene
// component with no fields; the copy is a child object "DragMarker" of its own object.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"

namespace eatery {

class GameManager;
class TableBehavior;
class TableManager;

class DeliveryDragSign : public platform::Component {
  PLATFORM_COMPONENT(DeliveryDragSign)
 public:
  using Needs = platform::Needs<TableManager, GameManager>;

  static constexpr float kStartUnits = 0.6f;

  static void Describe(platform::FieldList<DeliveryDragSign>&) {}

  void OnUpdate() override;

  // The marked table, or nullptr.
  const TableBehavior* MarkedTable() const { return marked.Get(); }
  bool IsShowing() const { return marker.IsAlive(); }

 private:
  void Hide();

  platform::ObjectHandle marker;
  platform::ComponentRef<TableBehavior> marked;
  platform::Vec3 pressedAt;
  bool tracking = false;
};

}  // namespace eatery
