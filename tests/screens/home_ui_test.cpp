/*
 * Builds the home screen by hand in a small world, presses its buttons by calling their handlers,
 * and checks what the player would see, hear or be sent to. The save store, the null mixer and the
 * fake game services stand where the real ones would, and a scene loader only records the index it
 * is given. A test puts any saved setting in the store first, then calls MakeHomeScene, since the
 * screen and managers read their state as they start. The fakes outlive a world that is replaced
 * in mid-test, while everything made in the scene goes with it.
 */
#include "screens/home_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_state/game_manager.h"
#include "game_state/save_keys.h"
#include "game_state/wave_manager.h"
#include "platform/audio/null_audio_mixer.h"
#include "screens/sound/sound_manager.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using Mode = GameManager::GameMode;
using Phase = GameManager::GamePhase;

class HomeUITest : public test::GameStateTest {
 protected:
  // The clip holds one second of interleaved samples at a constant level. The loader belongs to
  // this world, so a test that swaps the world and still expects scene loads has to set it again.
  void SetUp() override {
    GameStateTest::SetUp();
    clip.Samples.assign(static_cast<std::size_t>(platform::AudioClip::SampleRate) * platform::AudioClip::Channels, 500);
    world->SetSceneLoader([this](platform::World&, int index) { loadedScenes.push_back(index); });
  }

  // The home scene: managers first, then the screen with its widgets; one frame starts it.
  void MakeHomeScene() {
    world->SetService<platform::SaveStore>(store.get());
    world->SetService<platform::GameServices>(&services);
    world->SetService<platform::AudioMixer>(&mixer);
    game = &Make<GameManager>("GameManager");
    auto& wavesObject = world->CreateObject("WaveManager");
    // Kept inactive while its fields are filled: a component put on an active object starts at
    // once and would see them empty. The sound manager and the canvas below are built the same
    // way.
    wavesObject.SetActive(false);
    waves = &wavesObject.AddComponent<WaveManager>();
    // Eight waves give indexes 0 to 7, which covers wave 5, where an Extreme game begins.
    waves->WaveDetail.resize(8, WaveInfo{{CustomerOrder{1}}});
    wavesObject.SetActive(true);

    auto& soundObject = world->CreateObject("SoundManager");
    soundObject.SetActive(false);
    sound = &soundObject.AddComponent<SoundManager>();
    // Only the two music tracks are wired; the effect sources stay unset because no test here
    // plays an effect.
    for (auto member : {&SoundManager::SourceMenuBGM, &SoundManager::SourceGamePlayBGM}) {
      auto& source = world->CreateObject("Music").AddComponent<platform::AudioSource>();
      source.Clip = &clip;
      sound->*member = &source;
    }
    soundObject.SetActive(true);

    auto& canvas = world->CreateObject("Canvas");
    canvas.SetActive(false);
    auto rect = [&](const char* name) { return &world->CreateObject(name, &canvas).AddComponent<platform::UIRect>(); };
    home = &canvas.AddComponent<HomeUI>();
    home->NormalModeButton = rect("NormalModeButton");
    home->ExtremeModeButton = rect("ExtremeModeButton");
    home->NormalModeLdButton = rect("NormalModeLdButton");
    home->ExtremeModeLdButton = rect("ExtremeModeLdButton");
    home->CreditPage = rect("CreditPage");
    // Starts hidden, so the credits test can tell that opening the page is what shows it.
    home->CreditPage->Object().SetActive(false);
    home->MuteButtonOn = &muteOn;
    home->MuteButtonOff = &muteOff;
    home->MuteButtonImage = &world->CreateObject("Mute", &canvas).AddComponent<platform::UIImage>();
    home->CopyrightText = &world->CreateObject("Copyright", &canvas).AddComponent<platform::UIText>();
    home->CreditScrollBar = &world->CreateObject("Scroll", &canvas).AddComponent<platform::UIScrollBar>();
    home->StatusLine = rect("Status");
    home->StatusText = &world->CreateObject("Text", &home->StatusLine->Object()).AddComponent<platform::UIText>();
    home->StatusSpinner = &world->CreateObject("Spinner", &home->StatusLine->Object()).AddComponent<platform::UIImage>();
    home->SpinnerFrames = {&spin[0], &spin[1], &spin[2]};
    canvas.SetActive(true);
    world->Step(1.0 / 60);
  }

  // Owned by the fixture, not the scene, so the same objects serve each world a test builds. What
  // services records therefore piles up from one pass of a loop to the next.
  test::FakeGameServices services;
  platform::NullAudioMixer mixer;
  platform::AudioClip clip;
  platform::Sprite muteOn;
  platform::Sprite muteOff;
  platform::Sprite spin[3];
  std::vector<int> loadedScenes;
  // These point into the current world. They dangle once it is replaced, until MakeHomeScene fills
  // them again.
  GameManager* game = nullptr;
  WaveManager* waves = nullptr;
  SoundManager* sound = nullptr;
  HomeUI* home = nullptr;
};

TEST_F(HomeUITest, StartUpShowsTheSavedMuteSettingPlaysTheMenuMusicAndWritesTheVersion) {
  for (bool saved : {false, true}) {
    // Must be stored before the scene is made, because the setting is read at start-up.
    store->SetBool(SaveKeys::AudioMute, saved);
    MakeHomeScene();
    EXPECT_EQ(home->MuteButtonImage->Sprite, saved ? &muteOff : &muteOn);
    EXPECT_TRUE(sound->SourceMenuBGM->IsPlaying());
    EXPECT_EQ(static_cast<bool>(sound->SourceMenuBGM->Mute), saved);
    const std::string text = home->CopyrightText->Text;
    const std::string ending = "\tVer 1.0.20";
    // Stops the test before the subtraction below can wrap: a text shorter than the 11 characters
    // of the ending would give substr a huge start position, and it would throw.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(text, home->CopyrightNotice + ending);
    // The next pass needs an empty world, as a second sound manager beside the first would not
    // become the one in use.
    world = std::make_unique<platform::World>();
  }
}

TEST_F(HomeUITest, TheModeAndLeaderboardButtonsBreatheEndlessly) {
  MakeHomeScene();
  auto& button = home->ExtremeModeLdButton->Object();
  for (int i = 0; i < 60; ++i) world->Step(1.0 / 60);  // one way: 1 s
  EXPECT_NEAR(button.LocalScale.x, 0.975f, 1e-4f);
  EXPECT_NEAR(button.LocalScale.y, 1.025f, 1e-4f);
  EXPECT_NEAR(button.LocalScale.z, 1.0f, 1e-6f);
  for (int i = 0; i < 30; ++i) world->Step(1.0 / 60);  // half way back
  EXPECT_GT(button.LocalScale.x, 0.975f);
  EXPECT_LT(button.LocalScale.x, 1.0f);
  // The steps add up to 60 + 30 + 30 + 600 = 720 frames, or 12 s. One breath out and back takes 2
  // s, so that is six whole breaths and the scale is 1 again.
  for (int i = 0; i < 30 + 600; ++i) world->Step(1.0 / 60);  // ten more seconds: back at the start
  EXPECT_NEAR(button.LocalScale.x, 1.0f, 1e-4f);
  EXPECT_NEAR(home->NormalModeButton->Object().LocalScale.y, 1.0f, 1e-4f);
  EXPECT_NEAR(home->CreditPage->Object().LocalScale.x, 1.0f, 1e-6f);  // only the four buttons
}

// Pressed twice to cover both directions, starting from sound on because nothing is saved
// beforehand.
TEST_F(HomeUITest, TheMuteButtonFlipsTheSettingThePictureAndTheMusicAtOnce) {
  MakeHomeScene();
  home->MuteButton();
  EXPECT_TRUE(sound->IsAudioMuted);
  EXPECT_TRUE(store->GetBool(SaveKeys::AudioMute));
  EXPECT_EQ(home->MuteButtonImage->Sprite, &muteOff);
  EXPECT_TRUE(sound->SourceMenuBGM->Mute);

  home->MuteButton();
  EXPECT_FALSE(sound->IsAudioMuted);
  EXPECT_EQ(home->MuteButtonImage->Sprite, &muteOn);
  EXPECT_FALSE(sound->SourceMenuBGM->Mute);
}

TEST_F(HomeUITest, StartingAGameSetsTheModeStartsPlayStopsTheMusicAndLoadsTheGameScene) {
  struct Case {
    int button;
    Mode mode;
    int life;
    int wave;
  };
  // Button 0 means Normal with 3 lives from wave 0. Both 1 and 7 give Extreme with 1 life from
  // wave 5, so the handler must accept a number beyond the two buttons.
  const Case cases[] = {{0, Mode::Normal, 3, 0}, {1, Mode::Extreme, 1, 5}, {7, Mode::Extreme, 1, 5}};
  for (const Case& c : cases) {
    MakeHomeScene();
    // The opposite mode, a leftover score and a wave that no case expects make sure each value
    // checked below was set by StartGame and was not already there.
    game->CurrentGameMode = c.mode == Mode::Normal ? Mode::Extreme : Mode::Normal;
    game->CurrentScore = 50;
    waves->CurrentWave = 3;
    home->StartGame(c.button);
    EXPECT_EQ(game->CurrentGameMode, c.mode) << "button " << c.button;
    EXPECT_EQ(game->CurrentLife, c.life);
    EXPECT_EQ(waves->CurrentWave, c.wave);
    EXPECT_EQ(game->CurrentGamePhase, Phase::FirstRun);
    EXPECT_EQ(game->CurrentScore, 0);
    EXPECT_FALSE(sound->SourceMenuBGM->IsPlaying());
    EXPECT_TRUE(loadedScenes.empty());  // at the end of the frame
    world->Step(1.0 / 60);
    EXPECT_EQ(loadedScenes, std::vector<int>{1});
    loadedScenes.clear();
    // The new world has no loader, so the recording one is set again before the next pass.
    world = std::make_unique<platform::World>();
    world->SetSceneLoader([this](platform::World&, int index) { loadedScenes.push_back(index); });
  }
}

TEST_F(HomeUITest, ALeaderboardButtonWhileSignedOutSignsInThenOpensTheLastOnePressed) {
  MakeHomeScene();
  // Each press while signed out asks for a sign-in, hence two calls, but only the latest board is
  // remembered: 1 and then 0 opens the Normal board, once.
  home->OpenLeaderboard(1);
  home->OpenLeaderboard(0);
  EXPECT_EQ(services.InitializeCalls, 2);
  EXPECT_TRUE(services.ShownLeaderboards.empty());

  services.FinishSignIn(true);
  EXPECT_EQ(services.ShownLeaderboards, std::vector<std::string>{"Normal Mode Leaderboard"});

  home->OpenLeaderboard(1);  // signed in now: straight to the board
  EXPECT_EQ(services.InitializeCalls, 2);
  EXPECT_EQ(services.ShownLeaderboards.back(), "Extreme Mode Leaderboard");
}

TEST_F(HomeUITest, AFailedSignInShowsTheAlertAndLogsNothing) {
  MakeHomeScene();
  home->OpenLeaderboard(1);
  // Cleared after the press, so only lines written by the failure itself would count.
  logLines.clear();
  services.FinishSignIn(false);
  using Alert = std::pair<std::string, std::string>;
  EXPECT_EQ(services.Alerts, (std::vector<Alert>{{"Failed", "Failed to open leaderboard"}}));
  EXPECT_TRUE(services.ShownLeaderboards.empty());
  EXPECT_TRUE(logLines.empty());
}

TEST_F(HomeUITest, TheStatusLineShowsTheSignInWhileItLastsAndAFailureForAWhile) {
  MakeHomeScene();
  EXPECT_EQ(home->StatusShown(), "");
  EXPECT_FALSE(home->StatusLine->Object().ActiveSelf());
  home->OpenLeaderboard(0);
  EXPECT_EQ(home->StatusShown(), HomeUI::kSigningIn);
  EXPECT_TRUE(home->StatusSpinner->Object().ActiveSelf());
  // The spinner turns a frame every 0.1 s, on unscaled time: a paused clock does not stop it.
  world->Clock().TimeScale = 0.0f;
  // Takes a picture only when it differs from the last one, so the list holds the order of the
  // turns and not one entry per frame.
  std::vector<const platform::Sprite*> seen;
  for (int i = 0; i < 30; ++i) {  // half a second: at least three turns, at most four
    if (seen.empty() || seen.back() != home->StatusSpinner->Sprite) seen.push_back(home->StatusSpinner->Sprite);
    world->Step(1.0 / 60);
  }
  // The picture shown at the start is in the list too, so three or four turns make four or five
  // entries. They must run 0, 1, 2, 0, 1, wrapping after the third frame.
  ASSERT_GE(seen.size(), 4u);
  ASSERT_LE(seen.size(), 5u);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], &spin[i % 3]) << i;
  world->Clock().TimeScale = 1.0f;

  services.FinishSignIn(false);
  EXPECT_EQ(home->StatusShown(), "") << "the alert says it; the line is cleared as it shows";
  EXPECT_FALSE(home->StatusSpinner->Object().ActiveSelf());
  EXPECT_EQ(services.Alerts.size(), 1u);

  home->OpenLeaderboard(1);  // a second try
  EXPECT_EQ(home->StatusShown(), HomeUI::kSigningIn);
  services.FinishSignIn(true);
  EXPECT_EQ(home->StatusShown(), "");
  EXPECT_EQ(services.ShownLeaderboards, std::vector<std::string>{"Extreme Mode Leaderboard"});
  home->OpenLeaderboard(0);  // signed in: nothing to wait for
  EXPECT_EQ(home->StatusShown(), "");
}

TEST_F(HomeUITest, AStorePageThatCannotBeOpenedIsToldOnTheScreenWithItsAddress) {
  for (bool opens : {true, false}) {
    MakeHomeScene();
    services.OpenUrlSucceeds = opens;
    home->OpenPradeloPage();
    // The last entry is compared because the list still holds the address from the pass before.
    EXPECT_EQ(services.OpenedUrls.back(), home->StorePageAddress);
    EXPECT_EQ(home->StatusShown(), opens ? "" : std::string(HomeUI::kStoreNotOpened) + "example.com/eatery");
    if (!opens) {
      EXPECT_FALSE(home->StatusSpinner->Object().ActiveSelf());
      // 250 frames are a little over 4 s, by which time the message has to have cleared itself.
      for (int i = 0; i < 250; ++i) world->Step(1.0 / 60);
      EXPECT_EQ(home->StatusShown(), "");
    }
    world = std::make_unique<platform::World>();
  }
}

TEST_F(HomeUITest, AGoneHomeScreenNoLongerHearsTheSignIn) {
  MakeHomeScene();
  home->OpenLeaderboard(0);
  // The screen goes while the sign-in is still pending. Had it stayed subscribed, the result would
  // call into a destroyed component, so both outcomes are fired and the subscriber count must be
  // zero.
  world->Destroy(home->Object());
  world->FlushDestroyed();
  services.FinishSignIn(true);
  services.FinishSignIn(false);
  EXPECT_TRUE(services.ShownLeaderboards.empty());
  EXPECT_TRUE(services.Alerts.empty());
  EXPECT_EQ(services.OnLoginSucceeded.SubscriberCount(), 0u);
}

TEST_F(HomeUITest, CreditsOpenAtTheSameEndAndTheStoreLinkOpensTheStorePage) {
  MakeHomeScene();
  // Moved away from the end first, so the 1.0 read below can only come from opening the page.
  home->CreditScrollBar->SetValue(0.3f);
  home->OpenCreditPage();
  EXPECT_TRUE(home->CreditPage->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(home->CreditScrollBar->Value, 1.0f);
  home->CloseCreditPage();
  EXPECT_FALSE(home->CreditPage->Object().ActiveSelf());

  home->OpenPradeloPage();
  EXPECT_EQ(services.OpenedUrls, std::vector<std::string>{home->StorePageAddress});
}

}  // namespace
}  // namespace eatery
