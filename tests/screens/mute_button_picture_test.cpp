// The in-game mute buttons show the sound setting: the speaker with its waves while sound plays,
// crossed out while muted, on the HUD's button and the pause window's alike, whichever was pressed.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_image.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

class MuteButtonPictureTest : public UIControllerFixture {
 protected:
  std::string Picture(const std::string& button) {
    const auto* image = World().FindByPath(button + "/Icon")->GetComponent<platform::UIImage>();
    return image && image->Sprite ? image->Sprite->Path : "";
  }
  static constexpr const char* kHudMute = "Canvas/TopRightHUD/MuteButton";
  static constexpr const char* kPauseMute = "Canvas/PauseWindow/MuteButton";
  static constexpr const char* kOn = "art/game/hud/icon_sound.svg";
  static constexpr const char* kOff = "art/game/hud/icon_sound_off.svg";
};

TEST_F(MuteButtonPictureTest, BothMuteButtonsShowTheSettingWhicheverIsPressed) {
  Launch();
  SeatFirstWave({1, 2});
  ASSERT_FALSE(Sound().IsAudioMuted);
  EXPECT_EQ(Picture(kHudMute), kOn);
  EXPECT_EQ(Picture(kPauseMute), kOn);
  Tap(kHudMute);
  ASSERT_TRUE(Sound().IsAudioMuted);
  EXPECT_EQ(Picture(kHudMute), kOff);
  EXPECT_EQ(Picture(kPauseMute), kOff);
  Tap(kPauseButton);
  Seconds(0.5);
  Tap(kPauseMute);
  ASSERT_FALSE(Sound().IsAudioMuted);
  EXPECT_EQ(Picture(kHudMute), kOn);
  EXPECT_EQ(Picture(kPauseMute), kOn);
}

TEST_F(MuteButtonPictureTest, AGameStartedMutedShowsTheMutedPicture) {
  Launch();
  Sound().SetMuteStatus(true);
  StartGame();
  Frames(1);
  EXPECT_EQ(Picture(kHudMute), kOff);
}

// The result window's buttons say what they do.
TEST_F(MuteButtonPictureTest, TheResultWindowsButtonsCarryLabels) {
  Launch();
  StartGame();
  for (const auto& [button, label] : {std::pair{"RestartButton", "Play again"}, std::pair{"HomeButton", "Home"},
                                      std::pair{"LeaderboardButton", "Scores"}}) {
    const platform::SceneObject* text = World().FindByPath(std::string("Canvas/ResultWindow/") + button + "/Label");
    ASSERT_NE(text, nullptr) << button;
    EXPECT_EQ(text->GetComponent<platform::UIText>()->Text, label);
  }
}

}  // namespace
}  // namespace eatery::test
