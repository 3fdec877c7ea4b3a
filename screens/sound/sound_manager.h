// The two music tracks and the game's sound effects, one audio source each (set on the scene),
// and the saved mute setting ("AudioMute").
//
// Muting reaches the music that plays (CurrentActiveAudio) at once; every effect takes the
// setting the next time it is played, so an effect already sounding is not cut. Each effect
// operation plays its source from the start (restarting it if it plays) and makes it
// LastAudioFX, which the HUD pauses and resumes with the game; the result sound is not tracked.
// Both music sources loop. Missing sources are skipped.
//
// One per world, SoundManager::Of(world), made with the home scene and kept across scene loads; the
// mute setting is read from the save store once, when it is created.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/unique_component.h"

namespace eatery {

class SoundManager : public platform::Component, public platform::UniqueComponent<SoundManager> {
  PLATFORM_COMPONENT(SoundManager)
 public:
  using AudioSource = platform::AudioSource;

  AudioSource* SourceMenuBGM = nullptr;
  AudioSource* SourceGamePlayBGM = nullptr;
  AudioSource* SourceResult = nullptr;
  AudioSource* SourceCorrect = nullptr;
  AudioSource* SourceWrong = nullptr;
  AudioSource* SourceSit = nullptr;
  AudioSource* SourceScan = nullptr;
  AudioSource* SourceCleanPlates = nullptr;
  AudioSource* SourceWipeTable = nullptr;
  AudioSource* SourceCleanedTable = nullptr;
  AudioSource* SourceChangeGloves = nullptr;
  AudioSource* SourceWastafel = nullptr;
  AudioSource* SourceCountdown = nullptr;
  bool IsAudioMuted = false;
  // The music source started last; none until music has been started.
  AudioSource* CurrentActiveAudio = nullptr;
  // The effect source played or stopped last (the result sound excepted); none until then.
  AudioSource* LastAudioFX = nullptr;

  static void Describe(platform::FieldList<SoundManager>& f);

  void OnCreate() override;

  // The saved setting; saves false first when there is none.
  bool GetMuteStatus();
  void SetMuteStatus(bool status);

  void PlayInGameBGM();
  void StopInGameBGM();
  void PlayMenuBGM();
  void StopMenuBGM();
  void PlayResult();
  void PlayCorrect();
  void PlayWrong();
  void PlaySit();
  void PlayScan();
  void PlayCleanPlates();
  void PlayWipeTable();
  void PlayCleanedTable();
  void PlayChangeGloves();
  void PlayWastafel();
  void PlayCountdown();
  void StopCountdown();

 private:
  void PlayMusic(AudioSource* music, AudioSource* other);
  void PlayEffect(AudioSource* source);
};

}  // namespace eatery
