// The home screen, its credits page and the leaderboard screen at six window shapes, from a
// phone held upright to 21:9: every button is on the screen, big enough for a thumb, and takes
// a press at its centre through the input system. Real scene, headless engine, stepped clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "app/game_program.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_folder.h"

namespace eatery {
namespace {

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kScreens[] = {{360, 640}, {1024, 1366}, {1000, 1000}, {1280, 1024}, {1920, 1080}, {2560, 1080}};

class HomeScreenFitTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    dataDir = platform::test::MakeUniqueTempFolder("eatery-fit-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    // A full Normal board and an empty Extreme one.
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "leaderboards.json")
        << R"({"version": 1, "leaderboards": {"eat-normal-7Kq2Vx9": {"name": "Normal Mode Leaderboard", )"
           R"("scores": [98765, 8760, 870, 640, 515, 320, 215, 120, 95, 40]}}})" "\n";
    logSink = platform::Log::AddSink([](std::string_view) {});
    platform::Log::SetEchoToStderr(false);
    platform::ProgramOptions options;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    options.Frames = 1000000;
    options.Width = GetParam().width;
    options.Height = GetParam().height;
    engine = std::make_unique<platform::Engine>(Description(), options);
    std::string error;
    ASSERT_TRUE(engine->Start(&error)) << error;
    Frames(2);
  }
  void TearDown() override {
    engine.reset();
    platform::Log::RemoveSink(logSink);
    platform::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dataDir);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(engine->RunFrame());
  }
  platform::World& World() { return engine->GetWorld(); }
  platform::Input& Input() { return *World().GetSystem<platform::Input>(); }
  std::string At() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

  // The active buttons under `root`, with their rectangles on the screen.
  std::vector<std::pair<platform::UIButton*, platform::ScreenRect>> Buttons(const platform::SceneObject& root) {
    std::vector<platform::UIElement> elements;
    platform::UILayout::Collect(World(), GetParam().width, GetParam().height, elements);
    std::vector<std::pair<platform::UIButton*, platform::ScreenRect>> out;
    for (const auto& e : elements) {
      auto* button = e.Object->GetComponent<platform::UIButton>();
      bool under = false;
      for (const platform::SceneObject* o = e.Object; o; o = o->Parent()) under = under || o == &root;
      if (!button || !button->IsActive() || !under) continue;
      out.emplace_back(button, platform::UILayout::ToScreen(*e.Placement.Owner, e.Placement.Drawn, GetParam().width,
                                                           GetParam().height));
    }
    return out;
  }

  // Each button lies on the screen, is at least 44 px on its short side when the screen's short
  // side is 360 px, and shows itself pressed when its centre is held down. The press is then
  // taken off the button before it ends, so nothing is clicked.
  void ExpectEveryButtonFitsAndTakesAPress(const platform::SceneObject& root, std::size_t expected) {
    const auto buttons = Buttons(root);
    EXPECT_EQ(buttons.size(), expected) << root.Name << " at " << At();
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    const float toPhone = 360.0f / std::min(w, h);
    auto* ui = World().GetSystem<platform::UISystem>();
    for (const auto& [button, r] : buttons) {
      const std::string what = button->Object().Name + " at " + At();
      EXPECT_GE(r.X, 0.0f) << what;
      EXPECT_GE(r.Y, 0.0f) << what;
      EXPECT_LE(r.X + r.W, w + 0.01f) << what;
      EXPECT_LE(r.Y + r.H, h + 0.01f) << what;
      // The breathing tween shrinks a button's width to 97.5 % at times: measure at rest.
      EXPECT_GE(std::min(r.W, r.H) * toPhone / 0.975f, 44.0f) << what << " is " << r.W << " x " << r.H;
      Input().FeedPointerDown(r.X + r.W / 2, r.Y + r.H / 2);
      Frames(1);
      EXPECT_TRUE(button->IsPressed()) << what;
      EXPECT_EQ(ui->PressedObject(), &button->Object()) << what;
      Input().FeedPointerMove(-1000, -1000);
      Input().FeedPointerUp(-1000, -1000);
      Frames(2);
    }
  }
  void Tap(const platform::ScreenRect& r) {
    Input().FeedPointerDown(r.X + r.W / 2, r.Y + r.H / 2);
    Frames(1);
    Input().FeedPointerUp(r.X + r.W / 2, r.Y + r.H / 2);
    Frames(2);
  }
  platform::ScreenRect RectOf(const std::string& path) {
    platform::SceneObject* object = World().FindByPath(path);
    EXPECT_NE(object, nullptr) << "no object " << path;
    if (!object) return {};
    // Laid out as the next drawing does (scroll bars place their handles then).
    std::vector<platform::UIElement> drawn;
    platform::UILayout::Collect(World(), GetParam().width, GetParam().height, drawn);
    const auto placement = platform::UILayout::Resolve(*object, GetParam().width, GetParam().height);
    return platform::UILayout::ToScreen(*placement->Owner, placement->Drawn, GetParam().width, GetParam().height);
  }
  void ExpectOnScreen(const platform::ScreenRect& r, const std::string& what) {
    EXPECT_GE(r.X, 0.0f) << what << " at " << At();
    EXPECT_GE(r.Y, 0.0f) << what << " at " << At();
    EXPECT_LE(r.X + r.W, static_cast<float>(GetParam().width) + 0.01f) << what << " at " << At();
    EXPECT_LE(r.Y + r.H, static_cast<float>(GetParam().height) + 0.01f) << what << " at " << At();
  }
  void ExpectInside(const platform::ScreenRect& inner, const platform::ScreenRect& outer, const std::string& what) {
    EXPECT_GE(inner.X, outer.X - 0.01f) << what << " at " << At();
    EXPECT_GE(inner.Y, outer.Y - 0.01f) << what << " at " << At();
    EXPECT_LE(inner.X + inner.W, outer.X + outer.W + 0.01f) << what << " at " << At();
    EXPECT_LE(inner.Y + inner.H, outer.Y + outer.H + 0.01f) << what << " at " << At();
  }
  // The cream writing area of a panel (the panel art's x 50-1250, y 190-800 of 1300 x 860).
  static platform::ScreenRect WritingArea(const platform::ScreenRect& panel) {
    return {panel.X + panel.W * 50 / 1300, panel.Y + panel.H * 190 / 860, panel.W * 1200 / 1300, panel.H * 610 / 860};
  }

  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
  platform::Log::SinkId logSink = 0;
};

TEST_P(HomeScreenFitTest, EveryHomeButtonFitsAndTakesAPress) {
  // Two modes, two leaderboards, the store, the credits and the mute button.
  ExpectEveryButtonFitsAndTakesAPress(*World().FindByPath("Canvas"), 7);
}

TEST_P(HomeScreenFitTest, TheCreditsPageFitsAndClosesByItsButtonEscapeAndAPressOutside) {
  platform::SceneObject* credits = World().FindByPath("Canvas/CreditPage");
  Tap(RectOf("Canvas/CreditButton"));
  ASSERT_TRUE(credits->ActiveSelf()) << At();
  ExpectEveryButtonFitsAndTakesAPress(*credits, 1);
  ExpectOnScreen(RectOf("Canvas/CreditPage/Panel"), "the credits panel");
  // The handle stays in its track from one end of the credits to the other.
  const platform::ScreenRect track = RectOf("Canvas/CreditPage/Panel/ScrollBar");
  ExpectInside(track, WritingArea(RectOf("Canvas/CreditPage/Panel")), "the scroll track");
  for (int notch = 0; notch < 8; ++notch) {
    ExpectInside(RectOf("Canvas/CreditPage/Panel/ScrollBar/Handle"), track, "the handle, notch " + std::to_string(notch));
    const platform::ScreenRect view = RectOf("Canvas/CreditPage/Panel/Viewport");
    Input().FeedPointerMove(view.X + view.W / 2, view.Y + view.H / 2);
    Input().FeedWheel(-1);
    Frames(1);
  }

  Tap(RectOf("Canvas/CreditPage/CloseButton"));
  EXPECT_FALSE(credits->ActiveSelf()) << At();
  Tap(RectOf("Canvas/CreditButton"));
  Input().FeedKeyDown("Escape");
  Frames(1);
  Input().FeedKeyUp("Escape");
  EXPECT_FALSE(credits->ActiveSelf()) << At();
  Tap(RectOf("Canvas/CreditButton"));
  Tap({1, 1, 2, 2});  // the top-left corner, outside the panel at every shape
  EXPECT_FALSE(credits->ActiveSelf()) << At();
}

TEST_P(HomeScreenFitTest, TheLeaderboardScreenFitsAndClosesByItsButtonAndBack) {
  Tap(RectOf("Canvas/NormalModeLdButton"));
  Frames(30);  // signing in answers later
  platform::SceneObject* board = World().FindByPath("LeaderboardScreen");
  ASSERT_NE(board, nullptr) << At();
  ExpectEveryButtonFitsAndTakesAPress(*board, 1);
  ExpectOnScreen(RectOf("LeaderboardScreen/Panel"), "the leaderboard panel");
  ExpectInside(RectOf("LeaderboardScreen/Panel/Rows"), WritingArea(RectOf("LeaderboardScreen/Panel")), "the rows");
  for (int row = 1; row <= 10; ++row)
    ExpectInside(RectOf("LeaderboardScreen/Panel/Rows/Row" + std::to_string(row)), RectOf("LeaderboardScreen/Panel/Rows"),
                 "row " + std::to_string(row));
  Tap(RectOf("LeaderboardScreen/CloseButton"));
  Frames(1);
  EXPECT_EQ(World().FindByPath("LeaderboardScreen"), nullptr) << At();

  Tap(RectOf("Canvas/ExtremeModeLdButton"));
  Frames(30);
  ASSERT_NE(World().FindByPath("LeaderboardScreen"), nullptr) << At();
  ExpectInside(RectOf("LeaderboardScreen/Panel/Empty"), WritingArea(RectOf("LeaderboardScreen/Panel")), "the empty state");
  Input().FeedKeyDown("Back");
  Frames(2);
  EXPECT_EQ(World().FindByPath("LeaderboardScreen"), nullptr) << At();
}

INSTANTIATE_TEST_SUITE_P(Shapes, HomeScreenFitTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace eatery
