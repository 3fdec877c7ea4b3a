// The tutorial pages through the real game scene, by taps on the panel's buttons on the stepped
// clock: the first run on a fresh data folder (no customer until the pages are paged through, the
// flag saved), the second run (no tutorial), the Next and Prev button states, the close button
// before and after completion, reopening mid-game and while paused, and the load-time checks.
#include "screens/tutorial_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "customers/queue_manager.h"
#include "game_state/game_manager.h"
#include "game_state/save_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_text.h"
#include "tests/support/game_scene_fixture.h"

namespace eatery::test {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPanel = "Canvas/TutorialPanel";
constexpr const char* kNext = "Canvas/TutorialPanel/Card/NextButton";
constexpr const char* kPrev = "Canvas/TutorialPanel/Card/PrevButton";
constexpr const char* kClose = "Canvas/TutorialPanel/Card/CloseButton";
constexpr int kPages = 4;

class TutorialUITest : public GameSceneFixture {
 protected:
  TutorialUI& Tutorial() {
    platform::SceneObject* panel = World().FindByPath(kPanel);
    EXPECT_NE(panel, nullptr);
    return *panel->GetComponent<TutorialUI>();
  }
  platform::UIButton& Button(const char* path) { return *World().FindByPath(path)->GetComponent<platform::UIButton>(); }
  float PanelScale() { return World().FindByPath(kPanel)->LocalScale.x; }
  // The pages whose picture shows, each checked to show its caption with it.
  std::vector<int> ShownPages() {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(Tutorial().TutScreen.size()); ++i) {
      platform::UIRect* page = Tutorial().TutScreen[static_cast<std::size_t>(i)].Get();
      const bool image = page->GetSibling<platform::UIImage>()->Enabled;
      const auto* caption = page->Object().Children().front()->GetComponent<platform::UIText>();
      EXPECT_EQ(caption->Enabled, image) << "page " << i << ": the caption shows with its picture";
      if (image) shown.push_back(i);
    }
    return shown;
  }
  int CustomersSpawned() { return QueueManager::Of(World()) ? QueueManager::Of(World())->CustomerCount : -1; }
  // Past the opening or closing (0.25 s), with margin.
  void Settle() { Frames(20); }
  void PressKey(const char* key) {
    Input().FeedKeyDown(key);
    Frames(2);
    Input().FeedKeyUp(key);
    Frames(2);
  }
  std::string SaveFileText() {
    std::ifstream in(dataDir / "save.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A first-run game scene with the tutorial open at page 0.
  void StartFirstRun() {
    Launch(/*tutorialDone=*/false);
    StartGame();
    Settle();
    ASSERT_FLOAT_EQ(PanelScale(), 1.0f);
  }
  // A game with the tutorial done, then the panel opened as the pause window's button opens it.
  void OpenAfterCompletion() {
    Launch(/*tutorialDone=*/true);
    StartGame();
    Settle();
    ASSERT_FLOAT_EQ(PanelScale(), 0.0f);
    Tutorial().ShowTut();
    Settle();
  }
};

TEST_F(TutorialUITest, FirstRunShowsThePagesAndLetsTheFirstWaveInOnlyWhenPagedThrough) {
  StartFirstRun();
  EXPECT_TRUE(Logged("Show Tutorial"));
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  Seconds(5);
  EXPECT_EQ(CustomersSpawned(), 0) << "no customer while the pages are open";
  EXPECT_FALSE(World().Service<platform::SaveStore>()->HasKey(SaveKeys::TutorialDone));

  for (int page = 1; page < kPages; ++page) {
    Tap(kNext);
    EXPECT_EQ(ShownPages(), std::vector<int>{page});
    EXPECT_EQ(CustomersSpawned(), 0);
  }
  Tap(kNext);  // past the last page
  EXPECT_EQ(Tutorial().CurrentIndexTut, kPages);
  EXPECT_EQ(CustomersSpawned(), 0) << "the wave waits for the closing to end";
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  EXPECT_GT(CustomersSpawned(), 0) << "the first wave comes in";
  EXPECT_TRUE(GameManager::Of(World())->IsTutorialDone);
  EXPECT_NE(SaveFileText().find(SaveKeys::TutorialDone), std::string::npos) << SaveFileText();

  // The second run on the same data folder: no tutorial, the first wave at once.
  logLines.clear();
  Launch(/*tutorialDone=*/false);
  StartGame();
  Frames(2);
  EXPECT_GT(CustomersSpawned(), 0);
  EXPECT_FALSE(Logged("Show Tutorial"));
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
}

TEST_F(TutorialUITest, NextPressedAgainDuringTheClosingLetsOneWaveIn) {
  StartFirstRun();
  for (int i = 1; i < kPages; ++i) Tap(kNext);
  Tap(kNext);
  Tap(kNext);  // within the 0.25 s closing
  Settle();
  const int wave = CustomersSpawned();
  EXPECT_GT(wave, 0);
  EXPECT_EQ(wave, QueueManager::Of(World())->MaxCustomerNumber) << "one wave, not two";
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
}

// On the first run the only way out is paging through: no close button shows, and Escape and
// the close operation do nothing.
TEST_F(TutorialUITest, TheFirstRunShowsNoCloseButtonAndCannotBeClosed) {
  StartFirstRun();
  EXPECT_FALSE(World().FindByPath(kClose)->ActiveInHierarchy());
  Tap(kNext);
  Tutorial().CloseTut();
  PressKey("Escape");
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  EXPECT_FALSE(GameManager::Of(World())->IsTutorialDone);
  EXPECT_EQ(CustomersSpawned(), 0);
}

TEST_F(TutorialUITest, PrevStepsBackAndSetsTheButtonsForThePageShown) {
  StartFirstRun();
  // As the scene starts: Prev not interactable on page 0, so a press does nothing.
  EXPECT_FALSE(Button(kPrev).Interactable);
  EXPECT_TRUE(Button(kNext).Interactable);
  Tap(kPrev);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});

  Tap(kNext);
  Tap(kNext);
  EXPECT_TRUE(Button(kPrev).Interactable) << "the scene's Next button allows going back";
  Tap(kPrev);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  EXPECT_TRUE(Button(kPrev).Interactable);
  EXPECT_TRUE(Button(kNext).Interactable);
  Tap(kPrev);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  EXPECT_FALSE(Button(kPrev).Interactable);
  EXPECT_TRUE(Button(kNext).Interactable);
}

TEST_F(TutorialUITest, PrevTutSetsBothButtonsFromThePageItLandsOn) {
  StartFirstRun();
  struct Case {
    int from;
    int shown;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
    SCOPED_TRACE("from page " + std::to_string(c.from));
    for (const bool before : {false, true}) {
      Tutorial().ShowTut();
      for (int i = 0; i < c.from; ++i) Tutorial().NextTut();
      Button(kNext).Interactable = before;
      Button(kPrev).Interactable = before;
      Tutorial().PrevTut();
      EXPECT_EQ(Tutorial().CurrentIndexTut, c.shown);
      EXPECT_EQ(ShownPages(), std::vector<int>{c.shown});
      EXPECT_EQ(Button(kNext).Interactable, c.shown != kPages - 1);
      EXPECT_EQ(Button(kPrev).Interactable, c.shown != 0);
    }
  }
  // One page only: Prev on it leaves neither button interactable.
  Tutorial().TutScreen.resize(1);
  Tutorial().ShowTut();
  Tutorial().PrevTut();
  EXPECT_FALSE(Button(kNext).Interactable);
  EXPECT_FALSE(Button(kPrev).Interactable);
}

TEST_F(TutorialUITest, NextTutAndShowTutLeaveBothButtonsAsTheyWere) {
  StartFirstRun();
  for (const bool next : {false, true})
    for (const bool prev : {false, true}) {
      SCOPED_TRACE(std::string("Next ") + (next ? "on" : "off") + ", Prev " + (prev ? "on" : "off"));
      Button(kNext).Interactable = next;
      Button(kPrev).Interactable = prev;
      Tutorial().ShowTut();
      for (int page = 1; page < kPages; ++page) {
        Tutorial().NextTut();
        EXPECT_EQ(Button(kNext).Interactable, next);
        EXPECT_EQ(Button(kPrev).Interactable, prev);
      }
    }
}

TEST_F(TutorialUITest, ReopenedAfterCompletionItStartsAtPageZeroAndCloses) {
  OpenAfterCompletion();
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  EXPECT_TRUE(World().FindByPath(kClose)->ActiveInHierarchy());
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  Tap(kNext);
  Tap(kNext);
  Tap(kClose);
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);

  const int spawned = CustomersSpawned();
  Tutorial().ShowTut();
  Settle();
  EXPECT_EQ(Tutorial().CurrentIndexTut, 0);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  // Left interactable by the last Next: on page 0 a press changes no page but turns it off.
  ASSERT_TRUE(Button(kPrev).Interactable);
  Tap(kPrev);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  EXPECT_FALSE(Button(kPrev).Interactable);

  PressKey("Escape");  // the usual ways out of a panel, once the tutorial is completed
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  EXPECT_FALSE(World().FindByPath(kPanel)->GetComponent<platform::UIPanel>()->IsOpen());
  for (int i = 0; i < kPages; ++i) Tutorial().NextTut();
  Settle();
  EXPECT_EQ(CustomersSpawned(), spawned) << "paging through again lets no extra wave in";
}

TEST_F(TutorialUITest, OpensAndClosesWhileTheGameIsPaused) {
  Launch();
  StartGame();
  Seconds(1);
  World().Clock().TimeScale = 0.0f;  // as the pause leaves it
  const double paused = Time();
  Tutorial().ShowTut();
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  Tap(kNext);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  Tap(kClose);
  Settle();
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  EXPECT_DOUBLE_EQ(Time(), paused) << "game time stood still throughout";
}

TEST_F(TutorialUITest, TheOpenPanelFitsEveryScreenShapeWithButtonsBigEnoughForAThumb) {
  // Landscape 16:9, 21:9, 4:3, the smallest landscape phone and a phone held upright.
  const int sizes[][2] = {{1920, 1080}, {2560, 1080}, {2048, 1536}, {1280, 720}, {640, 360}, {360, 640}};
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Launch(/*tutorialDone=*/false, width, height);
    StartGame();
    Settle();
    const auto onScreen = [&](const std::string& path) {
      const platform::SceneObject* object = World().FindByPath(path);
      EXPECT_NE(object, nullptr) << path;
      const auto placement = platform::UILayout::Resolve(*object, width, height);
      return platform::UILayout::ToScreen(*placement->Owner, placement->Drawn, width, height);
    };
    // The first run shows no close button (tested above).
    EXPECT_FALSE(World().FindByPath(kClose)->ActiveInHierarchy());
    for (const std::string path : {"Canvas/TutorialPanel/Card", kNext, kPrev}) {
      const platform::ScreenRect r = onScreen(path);
      EXPECT_GE(r.X, 0.0f) << path;
      EXPECT_GE(r.Y, 0.0f) << path;
      EXPECT_LE(r.X + r.W, static_cast<float>(width)) << path;
      EXPECT_LE(r.Y + r.H, static_cast<float>(height)) << path;
    }
    // 9 % of the screen height at 16:9, and 44 px when the short side is 360 px: the larger, 44/360.
    const float shortSide = static_cast<float>(std::min(width, height));
    for (const char* path : {kNext, kPrev}) {
      const platform::ScreenRect r = onScreen(path);
      EXPECT_GE(std::min(r.W, r.H), shortSide * 44.0f / 360.0f) << path;
    }
    // Opened again once completed, it has its close button, on screen and as big.
    GameManager::Of(World())->IsTutorialDone = true;
    Tutorial().ShowTut();
    Settle();
    ASSERT_TRUE(World().FindByPath(kClose)->ActiveInHierarchy());
    const platform::ScreenRect close = onScreen(kClose);
    EXPECT_GE(close.X, 0.0f);
    EXPECT_GE(close.Y, 0.0f);
    EXPECT_LE(close.X + close.W, static_cast<float>(width));
    EXPECT_LE(close.Y + close.H, static_cast<float>(height));
    EXPECT_GE(std::min(close.W, close.H), shortSide * 44.0f / 360.0f);
  }
}

// Captions readable on the smallest phones either way up (16 px or more), inside the card and
// clear of the page's picture (its top 620 of 800 units) at every shape.
TEST_F(TutorialUITest, CaptionsAreAtLeastSixteenPixelsOnPhonesAndStayInTheCardBesideThePicture) {
  struct Case {
    int width, height;
    float minPixels;  // 0: only the placement is checked
  };
  for (const Case c : {Case{360, 640, 16.0f}, Case{640, 360, 16.0f}, Case{1920, 1080, 0.0f}, Case{2560, 1080, 0.0f},
                       Case{2048, 1536, 0.0f}, Case{1440, 2560, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Launch(/*tutorialDone=*/false, c.width, c.height);
    StartGame();
    Settle();
    const auto placed = [&](const platform::SceneObject& object) {
      return *platform::UILayout::Resolve(object, c.width, c.height);
    };
    const auto onScreen = [&](const platform::UIPlacement& p) {
      return platform::UILayout::ToScreen(*p.Owner, p.Drawn, c.width, c.height);
    };
    const platform::ScreenRect card = onScreen(placed(*World().FindByPath("Canvas/TutorialPanel/Card")));
    for (int i = 0; i < kPages; ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const platform::SceneObject& page = Tutorial().TutScreen[static_cast<std::size_t>(i)]->Object();
      const platform::SceneObject& caption = *page.Children().front();
      const platform::UIPlacement p = placed(caption);
      const float pixels = caption.GetComponent<platform::UIText>()->FontSize * p.Scale.y *
                           p.Owner->PixelsPerUnit(c.width, c.height);
      EXPECT_GE(pixels + 0.01f, c.minPixels);
      const platform::ScreenRect text = onScreen(p);
      EXPECT_GE(text.X, card.X);
      EXPECT_LE(text.X + text.W, card.X + card.W);
      EXPECT_GE(text.Y, card.Y);
      EXPECT_LE(text.Y + text.H, card.Y + card.H);
      platform::ScreenRect picture = onScreen(placed(page));
      picture.H *= 620.0f / 800.0f;
      const bool apart = text.Y >= picture.Y + picture.H || text.Y + text.H <= picture.Y;
      EXPECT_TRUE(apart) << "the caption covers the picture";
    }
  }
}

TEST_F(TutorialUITest, ThePanelTheGameReliesOnIsCheckedAtLoad) {
  Launch();
  const Json base = GameSceneJson();
  std::string at;
  const auto panel = [&at](Json& scene) -> Json& {
    Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i]["name"] == "Canvas") {
        Json& children = objects[i]["children"];
        for (std::size_t j = 0; j < children.size(); ++j)
          if (children[j]["name"] == "TutorialPanel") {
            at = "/objects/" + std::to_string(i) + "/children/" + std::to_string(j) + "/TutorialUI";
            return children[j]["TutorialUI"];
          }
      }
    throw std::runtime_error("no Canvas");
  };
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    std::string field;
    std::string message;
  };
  const Case cases[] = {
      {"no page", [](Json& t) { t["TutScreen"] = Json::array(); }, "/TutScreen", "needs at least one page"},
      {"a page without a picture", [](Json& t) { t["TutScreen"][1] = "Canvas/TutorialPanel/Card/Title"; },
       "/TutScreen/1", "page \"Title\" has no UIImage"},
      {"no Next button", [](Json& t) { t["NextButton"] = nullptr; }, "/NextButton", "needs the Next button"},
      {"no Prev button", [](Json& t) { t["PrevButton"] = nullptr; }, "/PrevButton", "needs the Prev button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json scene = base;
    c.breakIt(panel(scene));
    const std::string error = LoadError(scene);
    EXPECT_NE(error.find("scenes/game.json: " + at + c.field + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  EXPECT_EQ(LoadError(base), "") << "the scene as shipped loads";
}

}  // namespace
}  // namespace eatery::test
