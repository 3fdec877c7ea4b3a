/*
 * Takes one table through a seating, from the first touch of a dragged customer to the wiped table
 * top. Trigger contacts link the customer and offer the seat, AssignSeat fills it and reports to
 * the table manager, PutFood and EmptyPlate handle the plates, and a tap raises OnTableCleaned.
 * IsCleaned, IsOccupied and IsDoneEating decide which step takes effect: an occupied table offers
 * no seat, and CleanFood frees the table only once IsDoneEating is set.
 */
#include "customers/table_behavior.h"

#include <algorithm>
#include <string>

#include "customers/customer_behavior.h"
#include "customers/glitter_fx.h"
#include "customers/order_display_link.h"
#include "customers/served_food.h"
#include "customers/table_manager.h"
#include "game_state/game_manager.h"
#include "platform/scene/world.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

// A customer sliding from one table's area into a neighbour's is re-linked once this close to
// the neighbour's centre.
constexpr float kRelinkDistance = 2.0f;
constexpr std::size_t kMinDishPositions = 2;
constexpr int kServedFoodOrder = 21;
// A dish's footprint on the table top when its picture gives none.
constexpr platform::Vec2 kServedFoodSize{1.1f, 0.6f};

}  // namespace

void TableBehavior::Describe(platform::FieldList<TableBehavior>& f) {
  f.Field("IsCleaned", &TableBehavior::IsCleaned)
      .Field("IsOccupied", &TableBehavior::IsOccupied)
      .Field("IsDoneEating", &TableBehavior::IsDoneEating)
      .Field("SeatPosition", &TableBehavior::SeatPosition)
      .Field("TableRenderer", &TableBehavior::TableRenderer)
      .Field("SeatDirection", &TableBehavior::SeatDirection)
      .Field("SeatVerticalPosition", &TableBehavior::SeatVerticalPosition)
      .Field("FoodPlaceholderPosition", &TableBehavior::FoodPlaceholderPosition)
      .Field("GlitterFXPrefab", &TableBehavior::GlitterFXPrefab);
}

void TableBehavior::Check(const TableBehavior& table, platform::CheckContext& context) {
  if (table.FoodPlaceholderPosition.size() < kMinDishPositions)
    context.Fail("FoodPlaceholderPosition", "needs at least " + std::to_string(kMinDishPositions) +
                                                " dish positions, has " +
                                                std::to_string(table.FoodPlaceholderPosition.size()));
}

// Null means the contact is not a customer's, and the trigger handlers then leave the table and
// the marker as they are.
CustomerBehavior* TableBehavior::CustomerOf(platform::SceneObject& other) {
  if (other.Tag != "Customer") return nullptr;
  return other.GetComponent<CustomerBehavior>();
}

void TableBehavior::OfferSeat(CustomerBehavior& customer) {
  customer.LinkedTable = this;
  // An occupied table still becomes the customer's LinkedTable, but it neither moves the marker
  // nor sets CanBeSeated.
  if (IsOccupied) return;
  Needed<TableManager>().ShowSelectIndicator(*this);
  customer.CanBeSeated = true;
}

void TableBehavior::OnTriggerEnter(platform::SceneObject& other) {
  CustomerBehavior* customer = CustomerOf(other);
  if (!customer) return;
  HoveredCustomer = customer;
  OfferSeat(*customer);
}

// Repeats the offer while the contact lasts, because leaving a neighbour's area clears the link,
// the marker and CanBeSeated even when this table has just set them. A customer who enters B
// before leaving A loses B's offer on A's exit and gets it back here once less than 2 units from
// B's centre.
void TableBehavior::OnTriggerStay(platform::SceneObject& other) {
  if (!CustomerOf(other)) return;
  CustomerBehavior* hovered = HoveredCustomer.Get();
  if (!hovered) return;
  if (platform::Vec3::Distance(hovered->Object().WorldPosition(), Object().WorldPosition()) >= kRelinkDistance) return;
  OfferSeat(*hovered);
}

void TableBehavior::OnTriggerExit(platform::SceneObject& other) {
  CustomerBehavior* customer = CustomerOf(other);
  if (!customer) return;
  Needed<TableManager>().HideSelectIndicator();
  customer->LinkedTable.Reset();
  customer->CanBeSeated = false;
  HoveredCustomer.Reset();
}

void TableBehavior::AssignSeat(CustomerBehavior& cb) {
  // The offset moves a left-facing customer towards +x and a right-facing one towards -x: with the
  // seat at x = 4 and an offset of 0.5 they sit at 4.5 and 3.5.
  const float x = SeatDirection == FaceDirection::Left ? SeatPosition.x + cb.SeatOffset : SeatPosition.x - cb.SeatOffset;
  cb.Object().SetWorldPosition({x, SeatPosition.y, SeatPosition.z});
  cb.OnSeated();
  SeatedCustomer = &cb;
  IsOccupied = true;
  IsDoneEating = false;
  // Comes last because the queue counts the seating within this call, so whatever the count sets
  // off finds the table already occupied.
  Needed<TableManager>().SetActiveTable(*this);
}

void TableBehavior::OnPointerRelease() {
  if (!IsCleaned && IsDoneEating) CleanTable();
}

// Only announces the wish to have the table cleaned; the plates and the flags stay as they are
// until CleanFood runs.
void TableBehavior::CleanTable() { OnTableCleaned.Raise(GetWorld(), *this); }

void TableBehavior::PutFood(std::int32_t place, std::int32_t foodId) {
  IsCleaned = false;
  if (FoodPlaceholderPosition.empty()) return;  // refused at load
  // Wrong deliveries count towards the position too, so it can pass the last one: the plate
  // then shares the last position rather than be lost.
  const auto last = static_cast<std::int32_t>(FoodPlaceholderPosition.size()) - 1;
  // With three positions last is 2, so place 1 stays 1, place 5 becomes 2 and a negative place
  // becomes 0.
  const auto at = static_cast<std::size_t>(std::clamp(place, 0, last));
  platform::SceneObject& plate = GetWorld().CreateObject("ServedFood", &Object());
  plate.LocalPosition = FoodPlaceholderPosition[at];
  plate.LocalScale = platform::Vec3::One();
  auto& picture = plate.AddComponent<platform::SpriteRenderer>();
  // Without an order display the plate is still made, with no picture for either the dish or its
  // empty state.
  const OrderDisplay* orders = Unique<OrderDisplay>();
  picture.Sprite = orders ? orders->GetFoodSprite(foodId) : nullptr;
  picture.SortingOrder = kServedFoodOrder;
  auto& area = plate.AddComponent<platform::BoxCollider>();
  const platform::Vec2 drawn = picture.DrawnSize();
  area.Size = drawn.x > 0.0f && drawn.y > 0.0f ? drawn : kServedFoodSize;
  area.IsTrigger = true;
  auto& served = plate.AddComponent<ServedFood>();
  served.PlateRenderer = &picture;
  served.EmptyPlateSprite = orders ? orders->GetEmptyFoodSprite(foodId) : nullptr;
}

void TableBehavior::EmptyPlate() {
  for (ServedFood* plate : Object().GetComponentsInChildren<ServedFood>()) plate->EmptyPlate();
}

void TableBehavior::CleanFood() {
  if (!IsDoneEating) return;
  // Only what the table made goes (plates with their clouds, an earlier sparkle): the table's
  // own picture and its chair sit in the same hierarchy.
  std::vector<platform::SceneObject*> made;
  for (ServedFood* plate : Object().GetComponentsInChildren<ServedFood>()) made.push_back(&plate->Object());
  for (GlitterFX* sparkle : Object().GetComponentsInChildren<GlitterFX>()) made.push_back(&sparkle->Object());
  // Both searches finish before the first Destroy, so the hierarchy does not change while it is
  // being walked. The IsDestroyed test skips an object that has already gone, for instance along
  // with a parent earlier in the list.
  for (platform::SceneObject* object : made)
    if (!object->IsDestroyed()) GetWorld().Destroy(*object);
  // The sparkle uses index 1 and so needs two positions; without them or the template, the
  // cleaning goes on with no sparkle.
  if (GlitterFXPrefab && FoodPlaceholderPosition.size() > 1) {
    platform::SceneObject& sparkle = platform::Instantiate(GetWorld(), *GlitterFXPrefab, {}, 0.0f, &Object());
    sparkle.LocalPosition = FoodPlaceholderPosition[1];
    sparkle.LocalScale = platform::Vec3::One();
  }
  Needed<SoundManager>().PlayCleanedTable();
  // Both flags must change before the question below, since this table is counted too. With three
  // tables seated, the first two cleanings get false and the third gets true and calls UpdateWave.
  IsCleaned = true;
  IsOccupied = false;
  if (Needed<TableManager>().GetAllTableCleanStatus()) Needed<GameManager>().UpdateWave();
}

}  // namespace eatery
