/*
 * Draws distinct random indices and turns them into dishes on plates. DealPlates takes a
 * category's catalogue entries, has DealDistinct pick one index per plate, then hands each drawn
 * dish to its plate and to the caller's list. CheckPlates tests beforehand that the draw has
 * enough entries to finish.
 */
#include "orders/plate_deal.h"

#include <algorithm>
#include <string>

#include "orders/counter_catalogue.h"
#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "platform/core/assert.h"
#include "platform/core/random.h"
#include "platform/scene/check_context.h"

namespace eatery::counter {
namespace {

const char* CategoryName(FoodType::Category category) {
  // The result is used as a C string, so the names in the table must be null-terminated.
  for (const auto& [name, value] : platform::EnumNames<FoodType::Category>::Values)
    if (value == category) return name.data();
  return "?";
}

}  // namespace

std::vector<std::size_t> DealDistinct(platform::Random& random, std::size_t count, std::size_t poolSize) {
  PLATFORM_ASSERT(count <= poolSize, "more plates than dishes to deal: the draw without repeats could never end");
  std::vector<std::size_t> dealt;
  dealt.reserve(count);
  // With count 3 and poolSize 5, draws of 2, 4, 2, 0 give {2, 4, 0}: the second 2 is dropped and
  // drawn again. A count of 0 draws nothing.
  while (dealt.size() < count) {
    const auto drawn = static_cast<std::size_t>(random.Range(0, static_cast<int>(poolSize)));
    if (std::find(dealt.begin(), dealt.end(), drawn) == dealt.end()) dealt.push_back(drawn);
  }
  return dealt;
}

void DealPlates(const OrderManager& orders, const std::vector<platform::ComponentRef<FoodBehavior>>& plates,
                FoodType::Category category, std::vector<const FoodType*>& available) {
  available.clear();
  const auto entries = orders.GetFoodList(category);
  const auto dealt = DealDistinct(orders.GetWorld().RandomSource(), plates.size(), entries.size());
  for (std::size_t i = 0; i < plates.size(); ++i) {
    // By id again: the first entry with that id is the one every lookup finds.
    const FoodType* dish = orders.GetFood(entries[dealt[i]]->FoodId);
    // Appended even when the plate reference is empty, so index i in the list still matches plate
    // i.
    available.push_back(dish);
    if (FoodBehavior* plate = plates[i].Get()) plate->ShowDish(dish);
  }
}

void CheckPlates(const platform::Component& manager, const std::vector<platform::ComponentRef<FoodBehavior>>& plates,
                 std::string_view field, FoodType::Category category, platform::CheckContext& context) {
  for (std::size_t i = 0; i < plates.size(); ++i)
    if (!plates[i]) context.At(field).At(i).Fail("needs a plate");
  // Without a catalogue there is nothing to count against, so the size test is skipped.
  const OrderManager* catalogue = CatalogueFor(manager);
  if (!catalogue) return;
  const std::size_t entries = EntryCount(*catalogue, category);
  if (plates.size() > entries)
    context.Fail(field, "has " + std::to_string(plates.size()) + " plates but the catalogue has only " +
                            std::to_string(entries) + " " + CategoryName(category) +
                            " entries: each plate needs a dish of its own");
}

}  // namespace eatery::counter
