// One entry of the food catalogue (OrderManager.FoodList), edited on the game scene:
//   {"FoodId": 10, "FoodCategory": "SideDish", "FoodSprite": "art/game/food/fried_chicken/full.svg",
//    "EmptyFoodSprite": "art/game/food/fried_chicken/empty.svg"}
// Dishes are named everywhere by FoodId alone. Two ids tie the catalogue to the counter: FoodId 0
// is the plain rice the combo plate holds once rice is on it, and each rice-with-condiment dish
// has the FoodId of its condiment's SambalId.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/picture/sprite.h"
#include "platform/scene/field_list.h"

namespace eatery {

struct FoodType {
  enum class Category : std::int32_t { Rice = 0, Beverages = 1, SideDish = 2, Dessert = 3, Complementary = 4 };

  std::int32_t FoodId = 0;
  Category FoodCategory = Category::Rice;
  // The full dish: in the bubbles, on the counter plates, on the tray and on the table.
  const platform::Sprite* FoodSprite = nullptr;
  // The same plate once eaten.
  const platform::Sprite* EmptyFoodSprite = nullptr;

  static void Describe(platform::FieldList<FoodType>& f) {
    f.Field("FoodId", &FoodType::FoodId)
        .Required()
        .Field("FoodCategory", &FoodType::FoodCategory)
        .Required()
        .Field("FoodSprite", &FoodType::FoodSprite)
        .Required()
        .Field("EmptyFoodSprite", &FoodType::EmptyFoodSprite)
        .Required();
  }
};

}  // namespace eatery

namespace platform {
template <>
struct EnumNames<eatery::FoodType::Category> {
  using E = eatery::FoodType::Category;
  static constexpr std::pair<std::string_view, E> Values[] = {{"Rice", E::Rice},
                                                              {"Beverages", E::Beverages},
                                                              {"SideDish", E::SideDish},
                                                              {"Dessert", E::Dessert},
                                                              {"Complementary", E::Complementary}};
};
}  // namespace platform
