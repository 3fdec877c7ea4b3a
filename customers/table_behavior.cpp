#include "customers/table_behavior.h"

#include <string>

#include "customers/customer_behavior.h"
#include "customers/table_manager.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"

namespace eatery {
namespace {

// A customer sliding from one table's area into a neighbour's is re-linked once this close to
// the neighbour's centre.
constexpr float kRelinkDistance = 2.0f;
constexpr std::size_t kMinDishPositions = 2;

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

CustomerBehavior* TableBehavior::CustomerOf(platform::SceneObject& other) {
  if (other.Tag != "Customer") return nullptr;
  return other.GetComponent<CustomerBehavior>();
}

void TableBehavior::OfferSeat(CustomerBehavior& customer) {
  customer.LinkedTable = this;
  if (IsOccupied) return;
  if (TableManager* tables = TableManager::Instance) tables->ShowSelectIndicator(*this);
  customer.CanBeSeated = true;
}

void TableBehavior::OnTriggerEnter(platform::SceneObject& other) {
  CustomerBehavior* customer = CustomerOf(other);
  if (!customer) return;
  HoveredCustomer = customer;
  OfferSeat(*customer);
}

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
  if (TableManager* tables = TableManager::Instance) tables->HideSelectIndicator();
  customer->LinkedTable.Reset();
  customer->CanBeSeated = false;
  HoveredCustomer.Reset();
}

void TableBehavior::AssignSeat(CustomerBehavior& cb) {
  const float x = SeatDirection == FaceDirection::Left ? SeatPosition.x + cb.SeatOffset : SeatPosition.x - cb.SeatOffset;
  cb.Object().SetWorldPosition({x, SeatPosition.y, SeatPosition.z});
  cb.OnSeated();
  SeatedCustomer = &cb;
  IsOccupied = true;
  IsDoneEating = false;
  if (TableManager* tables = TableManager::Instance) tables->SetActiveTable(*this);
}

void TableBehavior::OnPointerRelease() {
  if (!IsCleaned && IsDoneEating) CleanTable();
}

void TableBehavior::CleanTable() { OnTableCleaned.Raise(*this); }

}  // namespace eatery
