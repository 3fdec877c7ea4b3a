// One table of the eatery, with one seat. While a customer is dragged over it the table links the
// customer, marks it seatable when free and moves the selection marker over itself; it seats a
// customer released over it; and once its customer has left with dishes on it, a tap asks the
// waitress to clean it (OnTableCleaned).
//
// The table's object carries a trigger-area BoxCollider (touched by dragged customers, and
// receiving the tap's release). It reacts only to objects tagged "Customer".
//
// Served dishes are plates on child objects named "ServedFood" (a ServedFood component, pictures
// from the order display). CleanFood removes them and any sparkle still showing, nothing else of
// the table's hierarchy: the table's picture and its chair stay.
//
// Load-time check: at least two dish positions (FoodPlaceholderPosition).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/template.h"
#include "platform/scene/world_event.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class CustomerBehavior;
class GameManager;
class SoundManager;
class TableBehavior;
class TableManager;

using TableEvent = platform::WorldEvent<TableBehavior&>;

class TableBehavior final : public platform::Component {
  PLATFORM_COMPONENT(TableBehavior)
 public:
  using Needs = platform::Needs<TableManager, GameManager, SoundManager>;

  // The way a customer seated here faces, and the table's row.
  enum class FaceDirection : std::int32_t { Left = 0, Right = 1 };
  enum class VerticalPosition : std::int32_t { Up = 0, Bottom = 1 };

  bool IsCleaned = true;
  bool IsOccupied = false;
  bool IsDoneEating = false;
  // The seat's reference point, world units.
  platform::Vec3 SeatPosition;
  platform::ComponentRef<CustomerBehavior> HoveredCustomer;
  platform::SpriteRenderer* TableRenderer = nullptr;
  FaceDirection SeatDirection = FaceDirection::Left;
  VerticalPosition SeatVerticalPosition = VerticalPosition::Up;
  platform::ComponentRef<CustomerBehavior> SeatedCustomer;
  // Where served dishes and the cleaning sparkle go, relative to the table.
  std::vector<platform::Vec3> FoodPlaceholderPosition;
  const platform::Template* GlitterFXPrefab = nullptr;

  static inline TableEvent OnTableCleaned{"OnTableCleaned"};

  static void Describe(platform::FieldList<TableBehavior>& f);
  static void Check(const TableBehavior& table, platform::CheckContext& context);

  void OnTriggerEnter(platform::SceneObject& other) override;
  void OnTriggerStay(platform::SceneObject& other) override;
  void OnTriggerExit(platform::SceneObject& other) override;
  void OnPointerRelease() override;

  // Seats the released customer: at the seat point shifted by its offset, then counted.
  void AssignSeat(CustomerBehavior& cb);
  void CleanTable();

  // A correct dish for the customer seated here: a plate (the dish's picture, sorting order 21,
  // a box trigger area, a ServedFood with the dish's empty picture) at dish position `place`, or
  // at the last position when `place` passes it; the table is no longer clean.
  void PutFood(std::int32_t place, std::int32_t foodId);
  // The customer has eaten: every plate on the table empties (ServedFood::EmptyPlate).
  void EmptyPlate();
  // The waitress has wiped the table. Once its customer has left (IsDoneEating): the plates and
  // any earlier sparkle go, a sparkle shows at dish position 1, the cleaned-table sound plays,
  // the table is clean and free, and when every table of the wave is clean the game manager
  // ends the wave (UpdateWave). Before that it does nothing.
  void CleanFood();

 private:
  static CustomerBehavior* CustomerOf(platform::SceneObject& other);
  void OfferSeat(CustomerBehavior& customer);
};

}  // namespace eatery

namespace platform {
template <>
struct EnumNames<eatery::TableBehavior::FaceDirection> {
  using E = eatery::TableBehavior::FaceDirection;
  static constexpr std::pair<std::string_view, E> Values[] = {{"Left", E::Left}, {"Right", E::Right}};
};
template <>
struct EnumNames<eatery::TableBehavior::VerticalPosition> {
  using E = eatery::TableBehavior::VerticalPosition;
  static constexpr std::pair<std::string_view, E> Values[] = {{"Up", E::Up}, {"Bottom", E::Bottom}};
};
}  // namespace platform
