/*
 * Checks how the sound manager starts and stops its sources, applies the mute setting and keeps it
 * in the save store. Manager() wires a full set of sources that share one clip; the tests then
 * call the play methods, move sound time by hand through the mixer and read the sources' state.
 * Two pointers carry the manager's memory: CurrentActiveAudio for the music that a mute change
 * reaches at once, and LastAudioFX for the latest effect, which takes the setting when it is next
 * played.
 */
#include "screens/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_state/save_keys.h"
#include "platform/audio/null_audio_mixer.h"
#include "screens/ui_tap_effect.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using platform::AudioSource;

class SoundManagerTest : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    world->SetService<platform::AudioMixer>(&mixer);
    // One second of sound. The timed tests depend on this length: 2.5 s runs past it, and so does
    // 0.9 s plus 0.5 s.
    clip.Samples.assign(static_cast<std::size_t>(platform::AudioClip::SampleRate) * platform::AudioClip::Channels, 500);
  }

  // The world owns the source, so the pointer is good only while its object lives. Each call makes
  // a separate source, which lets a test tell them apart although the clip is shared.
  AudioSource* Source(const std::string& name) {
    auto& source = world->CreateObject(name).AddComponent<AudioSource>();
    source.Clip = &clip;
    return &source;
  }

  // A manager with every source set, created as the home scene creates it.
  SoundManager& Manager() {
    auto& object = world->CreateObject("SoundManager");
    // Inactive until the sources are wired, because the manager would otherwise start with none of
    // them set.
    object.SetActive(false);
    auto& sound = object.AddComponent<SoundManager>();
    for (auto member : {&SoundManager::SourceMenuBGM, &SoundManager::SourceGamePlayBGM, &SoundManager::SourceResult,
                        &SoundManager::SourceCorrect, &SoundManager::SourceWrong, &SoundManager::SourceSit,
                        &SoundManager::SourceScan, &SoundManager::SourceCleanPlates, &SoundManager::SourceWipeTable,
                        &SoundManager::SourceCleanedTable, &SoundManager::SourceChangeGloves,
                        &SoundManager::SourceWastafel, &SoundManager::SourceCountdown})
      sound.*member = Source("source");
    object.SetActive(true);
    return sound;
  }

  platform::NullAudioMixer mixer;
  platform::AudioClip clip;
};

TEST_F(SoundManagerTest, TheFirstLaunchSavesSoundOnAndALaterLaunchReadsTheSetting) {
  auto& sound = Manager();
  EXPECT_FALSE(sound.IsAudioMuted);
  ASSERT_TRUE(store->HasKey(SaveKeys::AudioMute));
  // The fallback is true, so a missing key would fail here; only a stored false passes.
  EXPECT_FALSE(store->GetBool(SaveKeys::AudioMute, true));

  sound.SetMuteStatus(true);
  // The old manager has to be gone first, or the new one would be a later copy beside it.
  world->Destroy(sound.Object());
  world->FlushDestroyed();
  // A second store on the same file sees only what SetMuteStatus wrote to disk, as a new launch
  // would.
  platform::SaveStore reopened(store->File());
  world->SetService<platform::SaveStore>(&reopened);
  EXPECT_TRUE(Manager().IsAudioMuted);
  // The reopened store is a local and dies with this test body, while the world lives on, so the
  // fixture's store is put back.
  world->SetService<platform::SaveStore>(store.get());
}

TEST_F(SoundManagerTest, MutingSilencesTheMusicAtOnceAndEffectsAtTheirNextPlay) {
  auto& sound = Manager();
  sound.PlayInGameBGM();
  sound.PlayCorrect();
  sound.PlayResult();
  sound.SetMuteStatus(true);
  EXPECT_TRUE(sound.SourceGamePlayBGM->Mute);
  EXPECT_FALSE(sound.SourceCorrect->Mute);  // still sounding, not cut
  EXPECT_FALSE(sound.SourceResult->Mute);
  EXPECT_TRUE(sound.SourceCorrect->IsPlaying());

  // A muted effect still runs and still counts as the last effect; only its Mute flag differs.
  sound.PlayWrong();
  EXPECT_TRUE(sound.SourceWrong->Mute);
  EXPECT_EQ(sound.LastAudioFX, sound.SourceWrong);

  // Back home and unmuted there: the menu music follows at once.
  sound.PlayMenuBGM();
  EXPECT_FALSE(sound.SourceGamePlayBGM->IsPlaying());
  // The menu track was not active when mute was set, so it must have taken the setting as it
  // started.
  EXPECT_TRUE(sound.SourceMenuBGM->Mute);
  sound.SetMuteStatus(false);
  EXPECT_FALSE(sound.SourceMenuBGM->Mute);
  EXPECT_TRUE(sound.SourceGamePlayBGM->Mute);  // no longer the active music
  EXPECT_FALSE(store->GetBool(SaveKeys::AudioMute, true));
}

TEST_F(SoundManagerTest, MusicLoopsReplacesTheOtherTrackAndStoppingKeepsItActive) {
  auto& sound = Manager();
  EXPECT_EQ(sound.CurrentActiveAudio, nullptr);
  sound.PlayMenuBGM();
  EXPECT_TRUE(sound.SourceMenuBGM->Loop);
  mixer.Advance(2.5);  // longer than the clip
  EXPECT_TRUE(sound.SourceMenuBGM->IsPlaying());

  sound.PlayInGameBGM();
  EXPECT_FALSE(sound.SourceMenuBGM->IsPlaying());
  EXPECT_TRUE(sound.SourceGamePlayBGM->IsPlaying());
  EXPECT_EQ(sound.CurrentActiveAudio, sound.SourceGamePlayBGM);

  sound.StopInGameBGM();
  EXPECT_FALSE(sound.SourceGamePlayBGM->IsPlaying());
  EXPECT_EQ(sound.CurrentActiveAudio, sound.SourceGamePlayBGM);
  EXPECT_EQ(sound.LastAudioFX, nullptr);  // music is never the last effect
}

TEST_F(SoundManagerTest, EachEffectPlaysItsOwnSourceAndBecomesTheLastEffect) {
  auto& sound = Manager();
  // Pairs a play method with the source it must use. A new effect needs a row here to be covered.
  struct Case {
    void (SoundManager::*play)();
    AudioSource* SoundManager::*source;
  };
  const Case cases[] = {
      {&SoundManager::PlayCorrect, &SoundManager::SourceCorrect},
      {&SoundManager::PlayWrong, &SoundManager::SourceWrong},
      {&SoundManager::PlaySit, &SoundManager::SourceSit},
      {&SoundManager::PlayScan, &SoundManager::SourceScan},
      {&SoundManager::PlayCleanPlates, &SoundManager::SourceCleanPlates},
      {&SoundManager::PlayWipeTable, &SoundManager::SourceWipeTable},
      {&SoundManager::PlayCleanedTable, &SoundManager::SourceCleanedTable},
      {&SoundManager::PlayChangeGloves, &SoundManager::SourceChangeGloves},
      {&SoundManager::PlayWastafel, &SoundManager::SourceWastafel},
      {&SoundManager::PlayCountdown, &SoundManager::SourceCountdown},
  };
  int index = 0;
  for (const Case& c : cases) {
    // No time passes inside the loop, so earlier effects are still sounding and the count climbs
    // by one with each row, up to ten more than at the start.
    const int voicesBefore = mixer.ActiveVoiceCount();
    (sound.*c.play)();
    EXPECT_TRUE((sound.*c.source)->IsPlaying()) << "effect " << index;
    EXPECT_EQ(sound.LastAudioFX, sound.*c.source) << "effect " << index;
    EXPECT_EQ(mixer.ActiveVoiceCount(), voicesBefore + 1) << "effect " << index;
    ++index;
  }

  // Playing again restarts rather than layering a second voice.
  mixer.Advance(0.9);
  // Sit is restarted with 0.1 s left. After another 0.5 s it is halfway through its clip, while
  // Scan, started once, has run 1.4 s and ended.
  sound.PlaySit();
  mixer.Advance(0.5);
  EXPECT_TRUE(sound.SourceSit->IsPlaying());
  EXPECT_FALSE(sound.SourceScan->IsPlaying());

  sound.PlayResult();
  // The result sound is not counted as an effect, so Sit, played just before, stays the last one.
  EXPECT_EQ(sound.LastAudioFX, sound.SourceSit);
}

TEST_F(SoundManagerTest, StopCountdownMakesTheCountdownTheLastEffectEvenIfItNeverPlayed) {
  auto& sound = Manager();
  sound.SetMuteStatus(true);
  sound.PlayScan();
  // The countdown has not played yet, but stopping it still records it in place of Scan and passes
  // it the mute setting.
  sound.StopCountdown();
  EXPECT_EQ(sound.LastAudioFX, sound.SourceCountdown);
  EXPECT_TRUE(sound.SourceCountdown->Mute);
  EXPECT_FALSE(sound.SourceCountdown->IsPlaying());

  sound.PlayCountdown();
  sound.StopCountdown();
  EXPECT_FALSE(sound.SourceCountdown->IsPlaying());
}

TEST_F(SoundManagerTest, ALaterCopyGoesAndMissingSourcesAreSkipped) {
  auto& sound = Manager();
  // Added to an active object, so it starts at once and finds the first manager in place.
  // Destroyed objects are not flushed in this test before the reference is used.
  auto& copy = world->CreateObject("Copy").AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Of(*world), &sound);
  copy.PlayMenuBGM();  // no sources at all: nothing happens
  copy.PlayCorrect();
  copy.StopCountdown();
  // With no countdown source, StopCountdown has nothing to record, so the pointer stays null,
  // unlike in the wired case above.
  EXPECT_EQ(copy.CurrentActiveAudio, nullptr);
  EXPECT_EQ(copy.LastAudioFX, nullptr);
}

TEST_F(SoundManagerTest, TapSoundsFollowTheMuteSetting) {
  auto& sound = Manager();
  auto& button = world->CreateObject("Button");
  button.SetActive(false);
  auto& source = button.AddComponent<AudioSource>();
  source.Clip = &clip;
  auto& tap = button.AddComponent<UITapEffect>();
  button.SetActive(true);

  tap.PlaySound();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.Mute);
  sound.SetMuteStatus(true);
  // The button's source is its own and not one of the manager's, so the setting is checked after a
  // new tap.
  tap.PlaySound();
  EXPECT_TRUE(source.Mute);

  auto& bare = world->CreateObject("Bare").AddComponent<UITapEffect>();
  bare.PlaySound();  // no source: reported at creation, silent afterwards
  // The whole log is compared: the wired button reported nothing, and the tap on the bare one
  // added no second line.
  EXPECT_EQ(logLines, (std::vector<std::string>{"UITapEffect on \"Bare\": the object has no AudioSource"}));
}

}  // namespace
}  // namespace eatery
