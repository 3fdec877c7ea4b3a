// Scenarios through the real home scene, on the headless engine's stepped clock, driven by
// pointer presses and releases on the buttons, named by path and pressed where the screen shows
// them, so a change of layout does not break a scenario.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "app/program_description.h"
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
#include "platform/services/leaderboard_screen.h"
#include "screens/sound_manager.h"

namespace eatery {
namespace {

constexpr const char* kNormalButton = "Canvas/NormalModeButton";
constexpr const char* kExtremeButton = "Canvas/ExtremeModeButton";
constexpr const char* kNormalLeaderboardButton = "Canvas/NormalModeLdButton";
constexpr const char* kExtremeLeaderboardButton = "Canvas/ExtremeModeLdButton";
constexpr const char* kMuteButton = "Canvas/MuteButton";
constexpr const char* kCreditButton = "Canvas/CreditButton";
constexpr const char* kCreditCloseButton = "Canvas/CreditPage/CloseButton";

class HomeSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("eatery-home-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    logSink = platform::Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    platform::Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    engine.reset();
    platform::Log::RemoveSink(logSink);
    platform::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dataDir);
  }

  void Launch(platform::SignInMode signIn = platform::SignInMode::Ok) {
    engine.reset();
    platform::ProgramOptions options;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    options.SignIn = signIn;
    options.Frames = 1000000;
    engine = std::make_unique<platform::Engine>(Description(), options);
    std::string error;
    ASSERT_TRUE(engine->Start(&error)) << error;
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(engine->RunFrame());
  }
  void Click(const char* path) {
    const auto at = platform::ScreenCentreOf(engine->GetWorld(), path);
    ASSERT_TRUE(at) << "no object @" << path;
    auto* input = engine->GetWorld().GetSystem<platform::Input>();
    input->FeedPointerDown(at->x, at->y);
    Frames(2);
    input->FeedPointerUp(at->x, at->y);
    Frames(2);
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
  std::vector<std::string> logLines;
  platform::Log::SinkId logSink = 0;
};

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
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->CurrentGameMode, c.mode);
    EXPECT_EQ(GameManager::Instance->CurrentLife, c.lives);
    EXPECT_EQ(GameManager::Instance->CurrentGamePhase, GameManager::GamePhase::FirstRun);
    EXPECT_EQ(WaveManager::Instance->CurrentWave, c.wave);
    // The managers came along; the menu is gone.
    EXPECT_NE(engine->GetWorld().FindByPath("SoundManager"), nullptr);
    EXPECT_EQ(engine->GetWorld().FindByPath("Canvas/NormalModeButton"), nullptr);
  }
}

TEST_F(HomeSceneTest, MuteSurvivesARestartOfTheProgram) {
  Launch();
  EXPECT_FALSE(SoundManager::Instance->IsAudioMuted);
  Click(kMuteButton);
  EXPECT_TRUE(SoundManager::Instance->IsAudioMuted);

  Launch();  // same data folder
  ASSERT_NE(SoundManager::Instance, nullptr);
  EXPECT_TRUE(SoundManager::Instance->IsAudioMuted);
  auto* icon = engine->GetWorld().FindByPath("Canvas/MuteButton/Icon")->GetComponent<platform::UIImage>();
  ASSERT_NE(icon->Sprite, nullptr);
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
    Frames(60);  // the sign-in answers after half a second
    EXPECT_FALSE(Logged("alert: Failed: Failed to open leaderboard"));
    platform::SceneObject* screen = engine->GetWorld().FindByPath("LeaderboardScreen");
    ASSERT_NE(screen, nullptr) << c.board;
    EXPECT_EQ(screen->GetComponent<platform::LeaderboardScreen>()->Page().Title, c.board);
  }
}

TEST_F(HomeSceneTest, TheCreditsPageStartsHiddenOpensAndClosesAndTheNoticeShowsTheVersion) {
  Launch();
  platform::SceneObject* credits = engine->GetWorld().FindByPath("Canvas/CreditPage");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->ActiveSelf());
  Click(kCreditButton);
  EXPECT_TRUE(credits->ActiveSelf());
  Click(kCreditCloseButton);
  EXPECT_FALSE(credits->ActiveSelf());

  const std::string notice = engine->GetWorld().FindByPath("Canvas/Notice")->GetComponent<platform::UIText>()->Text;
  const std::string ending = "\tVer 1.0.20";
  ASSERT_GT(notice.size(), ending.size());
  EXPECT_EQ(notice.substr(notice.size() - ending.size()), ending);
}

TEST_F(HomeSceneTest, GoingHomeAgainKeepsTheFirstManagersAndTheGameState) {
  Launch();
  GameManager* game = GameManager::Instance;
  WaveManager* waves = WaveManager::Instance;
  SoundManager* sound = SoundManager::Instance;
  Click(kExtremeButton);
  ASSERT_EQ(engine->GetWorld().CurrentSceneIndex(), 1);
  EXPECT_FALSE(sound->SourceMenuBGM->IsPlaying());
  game->CurrentScore = 40;

  engine->GetWorld().LoadScene(0);
  Frames(2);
  ASSERT_EQ(engine->GetWorld().CurrentSceneIndex(), 0);
  EXPECT_EQ(GameManager::Instance, game);
  EXPECT_EQ(WaveManager::Instance, waves);
  EXPECT_EQ(SoundManager::Instance, sound);
  EXPECT_EQ(game->CurrentGameMode, GameManager::GameMode::Extreme);
  EXPECT_EQ(game->CurrentScore, 40);
  int managers = 0;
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
  Frames(60);
  EXPECT_TRUE(Logged("alert: Failed: Failed to open leaderboard"));
  EXPECT_EQ(engine->GetWorld().FindByPath("LeaderboardScreen"), nullptr);
}

}  // namespace
}  // namespace eatery
