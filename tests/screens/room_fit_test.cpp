// The room on every screen shape through the real game scene: what must show stays inside the
// screen, every tappable thing is thumb-sized, the HUD keeps off the play, an upright screen
// waits behind the "turn your phone" card, and a resized screen is followed at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game_state/wave_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "screens/camera_adapter.h"
#include "screens/turn_phone_card.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery {
namespace {

struct Shape {
  int width;
  int height;
};
// The shapes a phone, a tablet and a desktop give.
constexpr Shape kLandscape[] = {{1920, 1080}, {2560, 1080}, {2048, 1536}, {1000, 1000}, {640, 360}};

// A rectangle in screen pixels (y down).
struct PixelBox {
  float x0, y0, x1, y1;
  float Short() const { return std::min(x1 - x0, y1 - y0); }
  // More than touching (half a pixel).
  bool Overlaps(const PixelBox& o) const {
    constexpr float e = 0.5f;
    return x0 + e < o.x1 && o.x0 + e < x1 && y0 + e < o.y1 && o.y0 + e < y1;
  }
};

class RoomFitTest : public test::UIControllerFixture {
 protected:
  // Landscape or square: the home screen, the Normal game, the first wave queued.
  void QueueAt(Shape s) {
    Launch(true, s.width, s.height);
    SetOneDishWaves(2);
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Seating && Queue().IsQueueReady(); }));
  }
  PixelBox WorldBox(platform::Vec3 min, platform::Vec3 max) {
    const platform::Camera& camera = *platform::Camera::Main(World());
    const platform::Vec2 a = camera.WorldToScreen(min);
    const platform::Vec2 b = camera.WorldToScreen(max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  // The press area of an object: its collider, or its hit area's where it has one.
  PixelBox HitBox(const std::string& path) {
    platform::SceneObject* object = World().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    if (platform::SceneObject* area = object->Find("HitArea")) object = area;
    const auto* box = object->GetComponent<platform::BoxCollider>();
    EXPECT_NE(box, nullptr) << path;
    if (!box) return {};
    const platform::Vec3 scale = object->WorldScale();
    const platform::Vec3 p = object->WorldPosition();
    const float cx = p.x + box->Offset.x * scale.x;
    const float cy = p.y + box->Offset.y * scale.y;
    const float hw = 0.5f * box->Size.x * std::abs(scale.x);
    const float hh = 0.5f * box->Size.y * std::abs(scale.y);
    return WorldBox({cx - hw, cy - hh, 0}, {cx + hw, cy + hh, 0});
  }
  PixelBox UIBox(const std::string& path) {
    platform::SceneObject* object = World().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    const platform::Screen& screen = platform::Screen::Of(World());
    const auto placed = platform::UILayout::Resolve(*object, screen.WidthPixels(), screen.HeightPixels());
    if (!placed || !placed->Owner) return {};
    const float u = placed->Owner->PixelsPerUnit(screen.WidthPixels(), screen.HeightPixels());
    const float h = static_cast<float>(screen.HeightPixels());
    return {placed->Drawn.XMin * u, h - placed->Drawn.YMax * u, placed->Drawn.XMax * u, h - placed->Drawn.YMin * u};
  }
  static std::vector<std::string> CounterItems() {
    return {"ComboPlate", "RicePot", "Sambal-1", "Sambal-2", "Sambal-3", "SideDish-1", "SideDish-2",
            "SideDish-3", "Dessert-1", "Dessert-2", "Beverage-1", "Beverage-2", "Complementary-1", "Complementary-2"};
  }
  std::vector<std::string> World_Tappables() {
    std::vector<std::string> paths;
    for (const std::string& item : CounterItems()) paths.push_back("Counter/" + item);
    for (int t = 1; t <= 4; ++t) paths.push_back(TablePath(t));
    for (const auto& ref : Queue().QueueList)
      if (const CustomerBehavior* c = ref.Get()) paths.push_back(c->Object().Name);
    return paths;
  }
  static std::vector<std::string> HudButtons() {
    return {kPauseButton, kHintButton, kMuteButton, "Canvas/Clock/MemorizeSkipButton"};
  }
};

TEST_F(RoomFitTest, TheRoomTheTablesTheDoorTheQueueAndTheCounterShowOnEveryLandscapeAndSquareScreen) {
  for (const Shape s : kLandscape) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    QueueAt(s);
    const PixelBox screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    const auto inside = [&](const PixelBox& b, const std::string& what) {
      EXPECT_TRUE(b.x0 >= screen.x0 - 0.5f && b.y0 >= screen.y0 - 0.5f && b.x1 <= screen.x1 + 0.5f && b.y1 <= screen.y1 + 0.5f)
          << what << " at " << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1;
    };
    // The room's floor corners: the entrance wall and the right wall, the back wall's foot and the
    // counter's front edge.
    for (const platform::Vec3 corner : {platform::Vec3{-16.2f, 7.3f, 0}, {21.8f, 7.3f, 0}, {-16.2f, -11.4f, 0}, {21.8f, -11.4f, 0}})
      inside(WorldBox(corner, corner), "room corner " + std::to_string(corner.x) + "," + std::to_string(corner.y));
    for (int t = 1; t <= 4; ++t) inside(HitBox(TablePath(t)), TablePath(t));
    // The door: the doorstep, where the attendant scans each customer, and the attendant.
    inside(WorldBox(Queue().EntranceSpot, Queue().EntranceSpot), "the doorstep");
    const platform::Vec3 attendant = World().FindByPath("ScannerBoy")->WorldPosition();
    inside(WorldBox(attendant, attendant), "the attendant");
    for (const platform::Vec3& spot : Queue().QueueSpot) inside(WorldBox(spot, spot), "a queue spot");
    for (const std::string& item : CounterItems()) inside(HitBox("Counter/" + item), item);

    // The HUD stands outside the play: no button over a table, a counter item or a customer.
    for (const std::string& button : HudButtons()) {
      if (!Active(button)) continue;
      const PixelBox b = UIBox(button);
      for (const std::string& thing : World_Tappables()) {
        const PixelBox t = HitBox(thing);
        EXPECT_FALSE(b.Overlaps(t)) << button << " over " << thing << ": " << b.x0 << "," << b.y0 << ".." << b.x1 << "," << b.y1
                                    << " / " << t.x0 << "," << t.y0 << ".." << t.x1 << "," << t.y1;
      }
    }
    const PixelBox hearts = UIBox("Canvas/TopLeftHUD");
    for (const std::string& thing : World_Tappables()) EXPECT_FALSE(hearts.Overlaps(HitBox(thing))) << "lives over " << thing;
  }
}

// The table the issue asks for: each tappable thing's short side in pixels and as a share of the
// screen's height, over the six shapes (upright: behind the card, the room is not played there).
TEST_F(RoomFitTest, EveryTappableThingIsThumbSized) {
  std::string table = "\nshape        thing                              short px   share\n";
  for (const Shape s : kLandscape) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    QueueAt(s);
    SeatQueue({1, 4});  // the countdown: the skip button shows
    ASSERT_TRUE(Active("Canvas/Clock/MemorizeSkipButton"));
    ASSERT_TRUE(RunUntil([this] { return Active(kPauseButton); }));
    std::vector<std::pair<std::string, PixelBox>> things;
    for (const std::string& item : CounterItems()) things.emplace_back("Counter/" + item, HitBox("Counter/" + item));
    for (int t = 1; t <= 4; ++t) things.emplace_back(TablePath(t), HitBox(TablePath(t)));
    for (const std::string& button : HudButtons()) things.emplace_back(button, UIBox(button));
    const bool wide = std::abs(static_cast<float>(s.width) / static_cast<float>(s.height) - 16.0f / 9.0f) < 0.01f;
    for (const auto& [name, box] : things) {
      const float share = box.Short() / static_cast<float>(s.height);
      char line[160];
      std::snprintf(line, sizeof line, "%4dx%-7d %-34s %7.1f %6.1f %%\n", s.width, s.height, name.c_str(), box.Short(), 100.0f * share);
      table += line;
      if (wide) {
        EXPECT_GE(share, 0.09f) << name;
        if (s.height == 360) {
          EXPECT_GE(box.Short(), 44.0f) << name;
        }
      }
    }
    // The counter's areas never overlap one another.
    for (std::size_t i = 0; i < CounterItems().size(); ++i)
      for (std::size_t j = i + 1; j < CounterItems().size(); ++j)
        EXPECT_FALSE(things[i].second.Overlaps(things[j].second)) << things[i].first << " and " << things[j].first;
  }
  // The queue's customers, at 16:9 (the wave above was seated; the next one queues later).
  for (const Shape s : {Shape{1920, 1080}, Shape{640, 360}}) {
    QueueAt(s);
    for (const auto& ref : Queue().QueueList) {
      const CustomerBehavior* c = ref.Get();
      ASSERT_NE(c, nullptr);
      const PixelBox box = HitBox(c->Object().Name);
      char line[160];
      std::snprintf(line, sizeof line, "%4dx%-7d %-34s %7.1f %6.1f %%\n", s.width, s.height, c->Object().Name.c_str(), box.Short(),
                    100.0f * box.Short() / static_cast<float>(s.height));
      table += line;
      EXPECT_GE(box.Short() / static_cast<float>(s.height), 0.09f);
      if (s.height == 360) {
        EXPECT_GE(box.Short(), 44.0f);
      }
    }
  }
  std::printf("%s", table.c_str());
}

// A wave on all four tables, one to four dishes: each bubble over its own customer, sized for its
// dishes, clear of every other table, its dishes big enough to read.
TEST_F(RoomFitTest, EachBubbleStandsOverItsOwnCustomerSizedForItsDishes) {
  for (const Shape s : {Shape{1920, 1080}, Shape{2560, 1080}, Shape{2048, 1536}, Shape{1000, 1000}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    Launch(true, s.width, s.height);
    WaveInfo wave;
    wave.CustomerNumber = {CustomerOrder{1}, CustomerOrder{2}, CustomerOrder{3}, CustomerOrder{4}};
    WaveManager::Of(World())->WaveDetail = {wave};
    WaveManager::Of(World())->NormalModeRepeatIndex = 0;
    WaveManager::Of(World())->ExtremeModeStartIndex = 0;
    StartGame();
    SeatQueue({3, 1, 4, 2});  // dish counts 1..4 on tables 3, 1, 4, 2
    Seconds(0.3);             // popped open
    float narrowest = 1e9f;
    for (int t = 1; t <= 4; ++t) {
      SCOPED_TRACE(TablePath(t));
      OrderBehavior* order = Bubble(t);
      ASSERT_NE(order, nullptr);
      const auto* body = order->Object().GetComponent<platform::SpriteRenderer>();
      ASSERT_TRUE(body && body->Sprite);
      EXPECT_NE(body->Sprite->Path.find("bubble_" + std::to_string(order->OrderCount)), std::string::npos);
      const platform::Vec3 at = order->Object().WorldPosition();
      const platform::Vec2 size = body->Sprite->WorldSize;
      const platform::Vec2 pivot = body->Sprite->Pivot;
      const PixelBox box = WorldBox({at.x - size.x * pivot.x, at.y - size.y * pivot.y, 0},
                                    {at.x + size.x * (1 - pivot.x), at.y + size.y * (1 - pivot.y), 0});
      for (int other = 1; other <= 4; ++other)
        if (other != t) {
          EXPECT_FALSE(box.Overlaps(HitBox(TablePath(other)))) << "over " << TablePath(other);
        }
      // Over its customer: the tail (the picture's bottom middle) just above the customer's head.
      const platform::Vec3 feet = Table(t).SeatedCustomer->Object().WorldPosition();
      EXPECT_NEAR(at.x, feet.x, 0.01f);
      const float tailY = at.y - size.y * pivot.y;
      EXPECT_GT(tailY, feet.y + 3.2f);
      EXPECT_LT(tailY, feet.y + 4.2f);
      for (int i = 0; i < order->OrderCount; ++i) {
        const platform::SpriteRenderer* dish = order->FoodDisplay[static_cast<std::size_t>(i)];
        ASSERT_TRUE(dish->Visible && dish->Sprite);
        const float scale = dish->Object().WorldScale().x;
        const PixelBox shown = WorldBox({0, 0, 0}, {dish->Sprite->WorldSize.x * scale, dish->Sprite->WorldSize.y * scale, 0});
        narrowest = std::min(narrowest, std::max(shown.x1 - shown.x0, shown.y1 - shown.y0));
      }
    }
    if (s.height == 1080) {
      EXPECT_GE(narrowest, 80.0f) << "a dish in a bubble at 1080p";
    }
  }
}

TEST_F(RoomFitTest, AnUprightScreenWaitsBehindTheCardUntilTheScreenIsTurnedAndTapped) {
  Launch(true, 1080, 1920);
  SetOneDishWaves(2);
  StartGame();
  Frames(3);
  auto& card = *World().FindByPath("Canvas/TurnPhoneCard")->GetComponent<TurnPhoneCard>();
  EXPECT_TRUE(card.IsShowing());
  EXPECT_EQ(TimeScale(), 0.0f);
  const double before = Time();
  Seconds(2);
  EXPECT_EQ(Time(), before) << "play stands still";
  Tap("Canvas/TurnPhoneCard");
  EXPECT_TRUE(card.IsShowing()) << "still upright: a tap does nothing";
  EXPECT_EQ(TextOf("Canvas/TurnPhoneCard/Card/Caption"), card.TurnText);

  logLines.clear();
  platform::Screen::Of(World()).SetSize(1920, 1080);
  Frames(2);
  EXPECT_FLOAT_EQ(platform::Camera::Main(World())->OrthographicSize, 12.5f) << "the camera follows at once";
  EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Screen : 1.777778"), 1);
  EXPECT_TRUE(card.IsShowing()) << "turned, it waits for the tap";
  EXPECT_EQ(TextOf("Canvas/TurnPhoneCard/Card/Caption"), card.TapText);
  EXPECT_EQ(TimeScale(), 0.0f);
  Tap("Canvas/TurnPhoneCard");
  EXPECT_FALSE(card.IsShowing());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(RunUntil([this] { return Phase() == GamePhase::Seating && Queue().IsQueueReady(); }));

  // Upright again in the middle of the game: the card comes back and play stops.
  platform::Screen::Of(World()).SetSize(720, 1280);
  Frames(2);
  EXPECT_TRUE(card.IsShowing());
  EXPECT_EQ(TimeScale(), 0.0f);
}

}  // namespace
}  // namespace eatery
