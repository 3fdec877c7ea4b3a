/*
 * Checks that a world's SpriteRendererRegistry lists its renderers back to front while they are
 * added, destroyed and re-ordered. The fixture's Make and Destroy change the world, and Order()
 * turns the resulting list into a string of names, testing the list's consistency on the way.
 */
#include "platform/render/sprite_renderer_registry.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace platform
