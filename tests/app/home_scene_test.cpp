// Scenarios through the real home scene, on the headless engine's stepped clock, driven by
// pointer presses and releases on the buttons, named by path and pressed where the screen shows
// them, so a change of layout does not break a scenario.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "platform/app/engine.h"
#include "platform/app/screen_locator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/save/save_store.h"
#include "platform/scene/world.h"
#include "platform/services/alert_panel.h"
#include "platform/services/leaderboard_screen.h"
#include "screens/home_ui.h"
#include "screens/sound/sound_manager.h"
#include "tests/support/test_folder.h"

namespace eatery {
namespace {

// Scene paths from a root object down, in the form Click and FindByPath take. A path only resolves
// while its scene is loaded.
constexpr const char* kNormalButton = "Canvas/NormalModeButton";
constexpr const char* kExtremeButton = "Canvas/ExtremeModeButton";
constexpr const char* kNormalLeaderboardButton = "Canvas/NormalModeLdButton";
constexpr const char* kExtremeLeaderboardButton = "Canvas/ExtremeModeLdButton";
constexpr const char* kMuteButton = "Canvas/MuteButton";
constexpr const char* kCreditButton = "Canvas/CreditButton";
constexpr const char* kCreditCloseButton = "Canvas/CreditPage/CloseButton";

// Gives each test its own data folder and an engine it can start more than once. A test writes its
// files into the folder first if it needs them, calls Launch, then moves time on with Frames or
// Click. Nothing in the game advances between those calls.
class HomeSceneTest : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test, so both sets of components are registered before
  // Launch makes an engine.
  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    dataDir = platform::test::MakeUniqueTempFolder("eatery-home-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override {
    // The scope was made from the engine's context, so it has to end before the engine does. The
    // folder goes last, when no engine is left to use it.
    driving.reset();
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }

  // Starts the program afresh, ending an earlier engine first. The data folder is kept, so a
  // second call in one test acts as a restart on the same device. `scene` is the scene to begin
  // in: 0 is home, 1 is the game.
  void Launch(platform::SignInMode signIn = platform::SignInMode::Ok, int scene = 0) {
    driving.reset();
    engine.reset();
    platform::ProgramOptions options;
    options.Scene = scene;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    options.SignIn = signIn;
    // Far beyond what a scenario runs, so the frame limit does not end one early: at 60 frames a
    // second it is over four and a half hours.
    options.Frames = 1000000;
    engine = std::make_unique<platform::Engine>(Description(), options);
    driving.emplace(engine->Context());  // what the test calls between frames is this engine's too
    platform::Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    platform::Log::SetEchoToStderr(false);
    std::string error;
    ASSERT_TRUE(engine->Start(&error)) << error;
    Frames(2);
  }
  // Sixty frames are one second of game time. The assertion ends only this helper when a frame
  // fails; the test that called it goes on to its next line.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(engine->RunFrame());
  }
  // Presses and releases at the centre the object had before the press, running two frames after
  // each so the game sees them as separate events. A click therefore takes four frames, about 0.07
  // s.
  void Click(const char* path) {
    const auto at = platform::ScreenCentreOf(engine->GetWorld(), path);
    ASSERT_TRUE(at) << "no object @" << path;
    auto* input = engine->GetWorld().GetSystem<platform::Input>();
    input->FeedPointerDown(at->x, at->y);
    Frames(2);
    input->FeedPointerUp(at->x, at->y);
    Frames(2);
  }
  // Dereferences without a check, so the home scene must be loaded when this is called.
  HomeUI& Home() { return *engine->GetWorld().FindByPath("Canvas")->GetComponent<HomeUI>(); }
  // Matches a whole line, not a part of one. Launch does not clear the lines, so those of an
  // earlier launch in the same test still count.
  bool Logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
  std::optional<platform::EngineContext::Scope> driving;
  std::vector<std::string> logLines;
};

// No save is written here, so the tutorial has not been done and the phase expected after the
// click is FirstRun. Each mode gets its own launch: Normal begins with 3 lives at wave 0, Extreme
// with 1 life at wave 5.
TEST_F(HomeSceneTest, EachModeButtonStartsTheGameWithItsLivesAndWave) {
  struct Case {
    const char* button;
    GameManager::GameMode mode;
    int lives;
    int wave;
  };
  for (const Case& c : {Case{kNormalButton, GameManager::GameMode::Normal, 3, 0},
                        Case{kExtremeButton, GameManager::GameMode::Extreme, 1, 5}}) {
    Launch();
    ASSERT_EQ(engine->GetWorld().CurrentSceneIndex(), 0);
    Click(c.button);
    EXPECT_EQ(engine->GetWorld().CurrentSceneIndex(), 1);
    ASSERT_NE(GameManager::Of(engine->GetWorld()), nullptr);
    EXPECT_EQ(GameManager::Of(engine->GetWorld())->CurrentGameMode, c.mode);
    EXPECT_EQ(GameManager::Of(engine->GetWorld())->CurrentLife, c.lives);
    EXPECT_EQ(GameManager::Of(engine->GetWorld())->CurrentGamePhase, GameManager::GamePhase::FirstRun);
    EXPECT_EQ(WaveManager::Of(engine->GetWorld())->CurrentWave, c.wave);
    // The managers came along; the menu is gone.
    EXPECT_NE(engine->GetWorld().FindByPath("SoundManager"), nullptr);
    // The path belongs to the home scene, so finding nothing there shows that the scene was
    // replaced rather than the game scene being added to it.
    EXPECT_EQ(engine->GetWorld().FindByPath("Canvas/NormalModeButton"), nullptr);
  }
}

TEST_F(HomeSceneTest, MuteSurvivesARestartOfTheProgram) {
  Launch();
  EXPECT_FALSE(SoundManager::Of(engine->GetWorld())->IsAudioMuted);
  Click(kMuteButton);
  EXPECT_TRUE(SoundManager::Of(engine->GetWorld())->IsAudioMuted);

  // The first engine is destroyed here, and the new one shares only the folder with it, so the
  // mute setting has to come back from what was saved.
  Launch();  // same data folder
  ASSERT_NE(SoundManager::Of(engine->GetWorld()), nullptr);
  EXPECT_TRUE(SoundManager::Of(engine->GetWorld())->IsAudioMuted);
  auto* icon = engine->GetWorld().FindByPath("Canvas/MuteButton/Icon")->GetComponent<platform::UIImage>();
  ASSERT_NE(icon->Sprite, nullptr);
  // Checks the picture as well as the flag: the button must show the muted state at start, without
  // being clicked again.
  EXPECT_NE(icon->Sprite->Path.find("icon_sound_off"), std::string::npos);
}

TEST_F(HomeSceneTest, EachLeaderboardButtonSignsInThenShowsItsOwnModesBoard) {
  struct Case {
    const char* button;
    const char* board;
  };
  for (const Case& c : {Case{kNormalLeaderboardButton, "Normal Mode Leaderboard"},
                        Case{kExtremeLeaderboardButton, "Extreme Mode Leaderboard"}}) {
    Launch(platform::SignInMode::Ok);
    Click(c.button);
    // One second, twice what the sign-in needs, which leaves time for the screen to be built.
    Frames(60);  // the sign-in answers after half a second
    EXPECT_FALSE(Logged("alert: Failed: Failed to open leaderboard"));
    platform::SceneObject* screen = engine->GetWorld().FindByPath("LeaderboardScreen");
    ASSERT_NE(screen, nullptr) << c.board;
    // Comparing the title catches a button wired to the other mode's board, which a check that
    // some board opened would not.
    EXPECT_EQ(screen->GetComponent<platform::LeaderboardScreen>()->Page().Title, c.board);
  }
}

TEST_F(HomeSceneTest, TheCreditsPageStartsHiddenOpensAndClosesAndTheNoticeShowsTheVersion) {
  Launch();
  // The page can be found while it is hidden, and opening or closing only switches it on or off,
  // so this one pointer serves for the whole test.
  platform::SceneObject* credits = engine->GetWorld().FindByPath("Canvas/CreditPage");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->ActiveSelf());
  Click(kCreditButton);
  EXPECT_TRUE(credits->ActiveSelf());
  Click(kCreditCloseButton);
  EXPECT_FALSE(credits->ActiveSelf());

  const std::string notice = engine->GetWorld().FindByPath("Canvas/Notice")->GetComponent<platform::UIText>()->Text;
  const std::string ending = "\tVer 1.0.20";
  // Makes the subtraction below valid, as the sizes are unsigned and a shorter notice would wrap
  // around. The ending is 11 characters with its tab, so the notice needs at least 12: some text
  // must stand before the version.
  ASSERT_GT(notice.size(), ending.size());
  EXPECT_EQ(notice.substr(notice.size() - ending.size()), ending);
}

TEST_F(HomeSceneTest, TheGameSceneStartedOnItsOwnComesWithTheHomeScenesManagersAndPlays) {
  // A device that finished the tutorial: the first wave walks in.
  std::ofstream(dataDir / "save.json") << R"({"version": 1, "values": {"TutDone3": {"bool": true}}})";
  // The save must be in place before this line, since the engine starts in the game scene and the
  // first customers depend on it.
  Launch(platform::SignInMode::Ok, 1);
  platform::World& world = engine->GetWorld();
  EXPECT_EQ(world.CurrentSceneIndex(), 1);
  EXPECT_NE(GameManager::Of(world), nullptr);
  EXPECT_NE(WaveManager::Of(world), nullptr);
  EXPECT_NE(SoundManager::Of(world), nullptr);
  EXPECT_EQ(world.FindByPath(kNormalButton), nullptr) << "the home screen went with its scene";
  EXPECT_NE(world.FindByPath("Customer-1"), nullptr);
  // Looks for the words anywhere in a line, as opposed to Logged, and prints the line that holds
  // them.
  for (const auto& line : logLines) EXPECT_EQ(line.find("no customer"), std::string::npos) << line;
}

TEST_F(HomeSceneTest, GoingHomeAgainKeepsTheFirstManagersAndTheGameState) {
  Launch();
  // These pointers are kept across both scene changes. The test relies on the managers outliving
  // the scene they came from, and the comparisons further down check that they are still the ones
  // the world returns.
  GameManager* game = GameManager::Of(engine->GetWorld());
  WaveManager* waves = WaveManager::Of(engine->GetWorld());
  SoundManager* sound = SoundManager::Of(engine->GetWorld());
  Click(kExtremeButton);
  ASSERT_EQ(engine->GetWorld().CurrentSceneIndex(), 1);
  EXPECT_FALSE(sound->SourceMenuBGM->IsPlaying());
  // A value that a newly made manager would not be expected to hold, so finding 40 after the
  // return shows the state was kept.
  game->CurrentScore = 40;

  engine->GetWorld().LoadScene(0);
  // Lets the load and the removal of the duplicate managers finish before the world is examined.
  Frames(2);
  ASSERT_EQ(engine->GetWorld().CurrentSceneIndex(), 0);
  EXPECT_EQ(GameManager::Of(engine->GetWorld()), game);
  EXPECT_EQ(WaveManager::Of(engine->GetWorld()), waves);
  EXPECT_EQ(SoundManager::Of(engine->GetWorld()), sound);
  EXPECT_EQ(game->CurrentGameMode, GameManager::GameMode::Extreme);
  EXPECT_EQ(game->CurrentScore, 40);
  int managers = 0;
  // An object counts once however many of the three managers it holds. With one manager to an
  // object the total is 3; had the reloaded copies stayed, it would be 6.
  for (const platform::SceneObject* root : engine->GetWorld().Roots())
    if (root->GetComponent<GameManager>() || root->GetComponent<WaveManager>() || root->GetComponent<SoundManager>())
      ++managers;
  EXPECT_EQ(managers, 3) << "the reloaded scene's copies remove themselves";
  EXPECT_TRUE(sound->SourceMenuBGM->IsPlaying());
  EXPECT_EQ(sound->CurrentActiveAudio, sound->SourceMenuBGM);
}

TEST_F(HomeSceneTest, LeaderboardButtonShowsTheAlertWhenSignInFails) {
  Launch(platform::SignInMode::Fail);
  Click(kNormalLeaderboardButton);
  // Only the click's four frames have passed, well short of the half second the sign-in takes, so
  // the waiting text must still be up.
  EXPECT_EQ(Home().StatusShown(), HomeUI::kSigningIn);
  Frames(60);
  EXPECT_TRUE(Logged("alert: Failed: Failed to open leaderboard"));
  EXPECT_EQ(Home().StatusShown(), "");
  EXPECT_EQ(engine->GetWorld().FindByPath("LeaderboardScreen"), nullptr);
  // The game's own panel, over the home screen, which goes on running behind it.
  platform::SceneObject* alert = engine->GetWorld().FindByPath("AlertPanel");
  ASSERT_NE(alert, nullptr);
  const auto* panel = alert->GetComponent<platform::AlertPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ShownTitle(), "Failed");
  EXPECT_EQ(panel->ShownMessage(), "Failed to open leaderboard");
  EXPECT_EQ(engine->GetWorld().FindByPath("AlertPanel/Panel/Title")->GetComponent<platform::UIText>()->Text, "Failed");
  // Closing removes the panel from the world instead of hiding it, so the path finds nothing
  // afterwards.
  Click("AlertPanel/Panel/OkButton");
  EXPECT_EQ(engine->GetWorld().FindByPath("AlertPanel"), nullptr);
  // A second try fails again and shows the alert again, once.
  Click(kNormalLeaderboardButton);
  Frames(60);
  Frames(1);
  int alerts = 0;
  // The log still holds the first try's line, so it could not prove a second alert. Counting the
  // panels does, and it also catches two stacked on each other.
  for (const platform::SceneObject* root : engine->GetWorld().Roots()) alerts += root->Name == "AlertPanel" ? 1 : 0;
  EXPECT_EQ(alerts, 1);
}

TEST_F(HomeSceneTest, ASlowSignInShowsItIsUnderWayUntilTheBoardOpens) {
  Launch(platform::SignInMode::Slow);
  Click(kExtremeLeaderboardButton);
  // The last pass checks at about 4 s, still before the answer at 5 s. The 70 frames after the
  // loop bring the total to 310, about 5.2 s, just past it.
  for (int second = 0; second < 4; ++second) {
    Frames(60);
    EXPECT_EQ(Home().StatusShown(), HomeUI::kSigningIn) << second + 1 << " s in";
    EXPECT_TRUE(engine->GetWorld().FindByPath("Canvas/StatusLine/Spinner")->ActiveSelf());
  }
  Frames(70);  // answered at 5 s
  EXPECT_EQ(Home().StatusShown(), "");
  EXPECT_NE(engine->GetWorld().FindByPath("LeaderboardScreen"), nullptr);
}

TEST_F(HomeSceneTest, TheBoardListsTheDevicesScoresAndMarksThePlayersOwn) {
  std::filesystem::create_directories(dataDir);
  // Written before Launch so the board opens with two known scores: 300 should fill row 1 and 45
  // row 2.
  std::ofstream(dataDir / "leaderboards.json")
      << R"({"version": 1, "leaderboards": {"eat-normal-7Kq2Vx9": {"name": "Normal Mode Leaderboard", "scores": [300, 45]}}})"
      << "\n";
  Launch();
  Click(kNormalLeaderboardButton);
  Frames(60);
  platform::World& world = engine->GetWorld();
  ASSERT_NE(world.FindByPath("LeaderboardScreen"), nullptr);
  // Looks the object up afresh on each call and does not check for null, so the row and the label
  // named must exist.
  auto text = [&](const std::string& path) { return world.FindByPath("LeaderboardScreen/Panel/Rows/" + path)->GetComponent<platform::UIText>(); };
  EXPECT_EQ(text("Row1/Score")->Text, "300");
  EXPECT_EQ(text("Row1/Name")->Text, "Player");
  EXPECT_TRUE(text("Row1/Name")->Bold);
  EXPECT_TRUE(world.FindByPath("LeaderboardScreen/Panel/Rows/Row1/You")->ActiveSelf());
  EXPECT_EQ(text("Row2/Rank")->Text, "2");
  EXPECT_FALSE(text("Row2/Score")->Bold);
  EXPECT_FALSE(world.FindByPath("LeaderboardScreen/Panel/Rows/Row2/You")->ActiveSelf());
  // Row 3 exists although there is no third score; unused rows are hidden, not missing. The Empty
  // object must be hidden too, because the board has entries.
  EXPECT_FALSE(world.FindByPath("LeaderboardScreen/Panel/Rows/Row3")->ActiveSelf());
  EXPECT_FALSE(world.FindByPath("LeaderboardScreen/Panel/Empty")->ActiveSelf());
}

TEST_F(HomeSceneTest, EscapeAndBackCloseTheOpenPanelAndNothingElse) {
  for (const char* key : {"Escape", "Back"}) {
    Launch();
    platform::World& world = engine->GetWorld();
    // Fetched after Launch in each pass, because the input system belongs to the engine that
    // Launch has just replaced.
    auto* input = world.GetSystem<platform::Input>();
    auto press = [&] {
      input->FeedKeyDown(key);
      Frames(1);
      input->FeedKeyUp(key);
      Frames(1);
    };
    press();  // nothing open: the home screen stays as it is
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
    EXPECT_NE(world.FindByPath("Canvas"), nullptr);

    Click(kCreditButton);
    ASSERT_TRUE(world.FindByPath("Canvas/CreditPage")->ActiveSelf());
    press();
    EXPECT_FALSE(world.FindByPath("Canvas/CreditPage")->ActiveSelf()) << key;

    Click(kNormalLeaderboardButton);
    Frames(60);
    ASSERT_NE(world.FindByPath("LeaderboardScreen"), nullptr);
    press();
    // The board is gone from the world once closed, whereas the credits page above is still there
    // and only inactive, hence the two kinds of check. The scene index then shows that the key did
    // nothing beyond closing the panel.
    EXPECT_EQ(world.FindByPath("LeaderboardScreen"), nullptr) << key;
    EXPECT_EQ(world.CurrentSceneIndex(), 0);
  }
}

}  // namespace
}  // namespace eatery
