#include "platform/render/sprite_renderer_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class SpriteRendererRegistryTest : public ::testing::Test {
 protected:
  SpriteRenderer& Make(const std::string& name, int order) {
    auto& renderer = world.CreateObject(name).AddComponent<SpriteRenderer>();
    // Set after the component exists, so drawing order has to follow the field's later changes
    // too.
    renderer.SortingOrder = order;
    return renderer;
  }
  void Destroy(SpriteRenderer& renderer) {
    world.Destroy(renderer.Object());
    // Without the flush the object would only be marked, and Order() might still list it.
    world.FlushDestroyed();
  }
  // Names back to front, each checked to point back at its item.
  std::string Order() {
    std::string names;
    auto& items = SpriteRendererRegistry::Of(world).DrawingOrder();
    for (auto& item : items) {
      names += (names.empty() ? "" : " ") + item.Renderer->Object().Name;
      EXPECT_EQ(item.Serial, item.Renderer->CreationSerial());
    }
    EXPECT_EQ(items.size(), SpriteRendererRegistry::Of(world).All().size());
    return names;
  }
  World world;
};

TEST_F(SpriteRendererRegistryTest, DrawingOrderFollowsSortingOrderThenCreationAsRenderersComeGoAndMove) {
  SpriteRenderer& a = Make("A", 1);
  SpriteRenderer& b = Make("B", 0);
  Make("C", 1);
  SpriteRenderer& d = Make("D", 0);
  // B and D share order 0, A and C share 1; within each pair the earlier created comes first.
  EXPECT_EQ(Order(), "B D A C");

  Destroy(d);
  Make("E", 0);
  EXPECT_EQ(Order(), "B E A C");

  a.SortingOrder = -1;
  EXPECT_EQ(Order(), "A B E C");

  // Several gone in one frame, one joining, and an inactive one stays listed.
  world.Destroy(a.Object());
  world.Destroy(b.Object());
  world.FlushDestroyed();
  Make("F", 5).Object().SetActive(false);
  Make("G", -2);
  EXPECT_EQ(Order(), "G E C F");
}

// Frames of sprites coming, going and changing layer in every mix (a few, many, none), each
// drawing order checked against a full sort of the live renderers.
TEST_F(SpriteRendererRegistryTest, DrawingOrderMatchesAFullSortThroughRandomChanges) {
  auto& registry = SpriteRendererRegistry::Of(world);
  std::uint32_t seed = 7;
  auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int frame = 0; frame < 300; ++frame) {
    const std::uint32_t churn = frame % 50 == 0 ? 200 : 6;
    for (std::uint32_t i = next(churn); i > 0; --i) Make("S", static_cast<int>(next(9)) - 4);
    const auto& all = registry.All();
    for (std::uint32_t i = next(churn); i > 0 && !all.empty(); --i) world.Destroy(all[next(all.size())]->Object());
    world.FlushDestroyed();
    for (std::uint32_t i = next(frame % 7 == 0 ? 400 : 8); i > 0 && !all.empty(); --i)
      all[next(all.size())]->SortingOrder = static_cast<int>(next(9)) - 4;

    std::vector<SpriteRenderer*> expected(all.begin(), all.end());
    std::sort(expected.begin(), expected.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
      return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder
                                                : a->CreationSerial() < b->CreationSerial();
    });
    const auto& items = registry.DrawingOrder();
    ASSERT_EQ(items.size(), expected.size()) << "frame " << frame;
    for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i].Renderer, expected[i]) << "frame " << frame;
  }
}

// A headless run draws only on screenshot frames: renderers coming and going in between must
// not leave the registry growing.
TEST_F(SpriteRendererRegistryTest, StaysBoundedWhenRenderersComeAndGoWithoutDrawing) {
  auto& registry = SpriteRendererRegistry::Of(world);
  Make("Kept1", 3);
  Make("Kept0", 0);
  std::size_t mostHeld = 0;
  for (int wave = 0; wave < 2000; ++wave) {
    SpriteRenderer& first = Make("W" + std::to_string(wave), wave % 5);
    SpriteRenderer& second = Make("V" + std::to_string(wave), -(wave % 3));
    world.Destroy(first.Object());
    if (wave % 2 == 0) world.Destroy(second.Object());
    world.FlushDestroyed();
    // Every other wave keeps one: the live count grows to 1,002, the held items with it only.
    mostHeld = std::max(mostHeld, registry.HeldItems());
    ASSERT_LE(registry.HeldItems(), 2 * registry.All().size() + 64 + 1) << "wave " << wave;
  }
  EXPECT_EQ(registry.All().size(), 1002U);
  EXPECT_LE(mostHeld, 2 * 1002U + 65);

  // Churn alone, the live count fixed.
  for (int i = 0; i < 10000; ++i) Destroy(Make("T", i % 7));
  EXPECT_LE(registry.HeldItems(), 2 * registry.All().size() + 65);

  // The drawing order after it all is still whole and sorted.
  std::string names = Order();
  // Kept: the odd waves' second ones; the lowest order, -2, first made on wave 5.
  EXPECT_EQ(names.substr(0, names.find(' ')), "V5");
  EXPECT_EQ(registry.HeldItems(), registry.All().size());
}

}  // namespace
}  // namespace platform
